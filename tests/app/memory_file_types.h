#pragma once
// File-type registrations held in memory, standing in for the desktop's.
#include "platform/registry_store.h"

#include <QStringList>
#include <map>

namespace lumetrix {

class memory_file_types : public file_type_registry {
public:
    struct type_state {
        QString description;             // "" while the type is not declared
        std::optional<QString> machine;  // the machine-wide open command
        std::optional<QString> user;     // the user's chosen open command
    };

    std::optional<QString> opener(const QString& ext) const override
    {
        const auto it = types.find(ext);
        return it == types.end() ? std::nullopt : it->second.machine;
    }

    bool register_for_machine(const QString& ext, const QString& description, const QString& command) override
    {
        calls << QStringLiteral("machine ") + ext;
        if (!machine_writable)
            return false;
        types[ext].description = description;
        types[ext].machine = command;
        return true;
    }

    bool register_for_user(const QString& ext, const QString& description, const QString& command) override
    {
        calls << QStringLiteral("user ") + ext;
        if (types[ext].description.isEmpty())
            types[ext].description = description;
        types[ext].user = command;
        return true;
    }

    void remove(const QString& ext) override
    {
        calls << QStringLiteral("remove ") + ext;
        types[ext].machine.reset();
        types[ext].user.reset();
    }

    std::map<QString, type_state> types;
    bool machine_writable = true;  // false stands for a user without administrator rights
    QStringList calls;             // "machine xlg", "user xlg", "remove xlg"
};

}  // namespace lumetrix
