#include "platform/registry_store.h"

#include "platform/desktop_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <memory>

namespace lumetrix {

namespace {

QString root_name(registry_root root)
{
    return root == registry_root::classes_root ? QStringLiteral("HKEY_CLASSES_ROOT")
                                               : QStringLiteral("HKEY_CURRENT_USER");
}

registry_store* override_store = nullptr;

}  // namespace

QString registry_key_path(const QString& key)
{
    QString k = key;
    k.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (k.startsWith(QLatin1Char('\\')))
        k.remove(0, 1);
    while (k.endsWith(QLatin1Char('\\')))
        k.chop(1);
    return k;
}


file_registry_store::file_registry_store(QString path) : path_(std::move(path))
{
    load();
}

QString file_registry_store::fold(registry_root root, const QString& key)
{
    return (root_name(root) + QLatin1Char('\\') + registry_key_path(key)).toCaseFolded();
}

bool file_registry_store::writable(registry_root root) const
{
    return !(root == registry_root::classes_root && classes_read_only_);
}

bool file_registry_store::key_exists(registry_root root, const QString& key) const
{
    return !registry_key_path(key).isEmpty() && keys_.count(fold(root, key)) > 0;
}

bool file_registry_store::has_subkeys(registry_root root, const QString& key) const
{
    const QString prefix = fold(root, key) + QLatin1Char('\\');
    auto it = keys_.lower_bound(prefix);
    return it != keys_.end() && it->first.startsWith(prefix);
}

bool file_registry_store::create_key(registry_root root, const QString& key)
{
    const QString path = registry_key_path(key);
    if (path.isEmpty() || !writable(root))
        return false;
    const QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    QString partial;
    bool changed = false;
    for (const QString& part : parts) {
        partial = partial.isEmpty() ? part : partial + QLatin1Char('\\') + part;
        const QString folded = fold(root, partial);
        if (!keys_.count(folded)) {
            keys_[folded].name = root_name(root) + QLatin1Char('\\') + partial;
            changed = true;
        }
    }
    return !changed || save();
}

std::optional<registry_value> file_registry_store::query_value(registry_root root, const QString& key,
                                                               const QString& name) const
{
    auto it = keys_.find(fold(root, key));
    if (it == keys_.end())
        return std::nullopt;
    auto v = it->second.values.find(name.toCaseFolded());
    if (v == it->second.values.end())
        return std::nullopt;
    return v->second.second;
}

bool file_registry_store::set_value(registry_root root, const QString& key, const QString& name,
                                    const registry_value& value)
{
    if (!writable(root))
        return false;
    auto it = keys_.find(fold(root, key));
    if (it == keys_.end())
        return false;
    it->second.values[name.toCaseFolded()] = {name, value};
    return save();
}

bool file_registry_store::delete_key(registry_root root, const QString& key)
{
    if (!writable(root) || registry_key_path(key).isEmpty())
        return false;
    auto it = keys_.find(fold(root, key));
    if (it == keys_.end() || has_subkeys(root, key))
        return false;
    keys_.erase(it);
    return save();
}

void file_registry_store::load()
{
    keys_.clear();
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // A damaged store reads as empty rather than stopping the program.
    const QJsonObject keys = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("keys")).toObject();
    for (auto k = keys.begin(); k != keys.end(); ++k) {
        key_data data;
        data.name = k.key();
        const QJsonArray values = k.value().toArray();
        for (const auto& entry : values) {
            const QJsonObject o = entry.toObject();
            registry_value v;
            const QString type = o.value(QStringLiteral("type")).toString();
            if (type == QLatin1String("string")) {
                v.type = registry_type::string;
                v.text = o.value(QStringLiteral("data")).toString();
            } else if (type == QLatin1String("dword")) {
                v.type = registry_type::dword;
                v.number = static_cast<std::uint32_t>(o.value(QStringLiteral("data")).toDouble());
            }
            const QString name = o.value(QStringLiteral("name")).toString();
            data.values[name.toCaseFolded()] = {name, v};
        }
        keys_[data.name.toCaseFolded()] = std::move(data);
    }
}

bool file_registry_store::save() const
{
    QJsonObject keys;
    for (const auto& [folded, data] : keys_) {
        QJsonArray values;
        for (const auto& [vfold, entry] : data.values) {
            QJsonObject o;
            o.insert(QStringLiteral("name"), entry.first);
            switch (entry.second.type) {
            case registry_type::string:
                o.insert(QStringLiteral("type"), QStringLiteral("string"));
                o.insert(QStringLiteral("data"), entry.second.text);
                break;
            case registry_type::dword:
                o.insert(QStringLiteral("type"), QStringLiteral("dword"));
                o.insert(QStringLiteral("data"), static_cast<double>(entry.second.number));
                break;
            case registry_type::none:
                o.insert(QStringLiteral("type"), QStringLiteral("none"));
                break;
            }
            values.append(o);
        }
        keys.insert(data.name, values);
    }
    QJsonObject root;
    root.insert(QStringLiteral("keys"), keys);
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(root).toJson());
    return file.commit();
}

registry_store& current_registry()
{
    if (override_store)
        return *override_store;
    static std::unique_ptr<file_registry_store> store;
    static std::unique_ptr<desktop_registry_store> desktop;
    if (!store) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        store = std::make_unique<file_registry_store>(folder + QStringLiteral("/Lumetrix/registry.json"));
        desktop = std::make_unique<desktop_registry_store>(*store, QCoreApplication::applicationFilePath());
    }
    return *desktop;
}

void set_registry_override(registry_store* store)
{
    override_store = store;
}

}  // namespace lumetrix
