#pragma once
// The registry operations the file-type registration needs. On Windows they
// would be the system registry; here the keys of the file types reach the
// desktop (platform/desktop_registry.h) and a store in a file under the user's
// configuration folder keeps the rest. Its HKEY_CLASSES_ROOT part can be made
// read-only to stand for missing administrator rights.
#include <QString>
#include <QVariant>
#include <cstdint>
#include <map>
#include <optional>

namespace lumetrix {

enum class registry_root : std::uint32_t {
    classes_root = 0x80000000u,
    current_user = 0x80000001u,
};

enum class registry_type { none, string, dword };

struct registry_value {
    registry_type type = registry_type::none;
    QString text;          // string values
    std::uint32_t number = 0;  // dword values
};

// A key path as the store keeps it: "/" read as "\", no leading or trailing "\".
QString registry_key_path(const QString& key);

class registry_store {
public:
    virtual ~registry_store() = default;
    // The key exists (case-insensitive path, "\" separated).
    virtual bool key_exists(registry_root root, const QString& key) const = 0;
    // Creates the key and any missing parents; false when not allowed.
    virtual bool create_key(registry_root root, const QString& key) = 0;
    virtual std::optional<registry_value> query_value(registry_root root, const QString& key,
                                                      const QString& name) const = 0;
    // Writes into an existing key only; false when the key is missing or not allowed.
    virtual bool set_value(registry_root root, const QString& key, const QString& name,
                           const registry_value& value) = 0;
    // Deletes a key without subkeys; false when missing, when it has subkeys or not allowed.
    virtual bool delete_key(registry_root root, const QString& key) = 0;
    virtual bool has_subkeys(registry_root root, const QString& key) const = 0;
};

// A store kept in one text file; every change is written through at once.
class file_registry_store : public registry_store {
public:
    explicit file_registry_store(QString path);
    bool key_exists(registry_root root, const QString& key) const override;
    bool create_key(registry_root root, const QString& key) override;
    std::optional<registry_value> query_value(registry_root root, const QString& key,
                                              const QString& name) const override;
    bool set_value(registry_root root, const QString& key, const QString& name,
                   const registry_value& value) override;
    bool delete_key(registry_root root, const QString& key) override;
    bool has_subkeys(registry_root root, const QString& key) const override;

    // Stands for a user without administrator rights: HKEY_CLASSES_ROOT refuses writes.
    void set_classes_root_read_only(bool read_only) { classes_read_only_ = read_only; }
    const QString& path() const { return path_; }

private:
    struct key_data {
        QString name;  // as first created
        std::map<QString, std::pair<QString, registry_value>> values;  // folded name -> (name, value)
    };
    bool writable(registry_root root) const;
    void load();
    bool save() const;
    static QString fold(registry_root root, const QString& key);

    QString path_;
    bool classes_read_only_ = false;
    std::map<QString, key_data> keys_;  // folded "root\key" -> data
};

// The store the program uses: by default the desktop's file-type places over a
// file_registry_store at <config>/Lumetrix/registry.json; tests install their own.
registry_store& current_registry();
void set_registry_override(registry_store* store);

}  // namespace lumetrix
