#pragma once

#include "cli/CliCommand.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// The commands the batch tool knows, by name.
class CommandRegistry {
  public:
    using Factory = std::function<std::unique_ptr<CliCommand>()>;

    template <class Command>
    void add() {
        add([] { return std::make_unique<Command>(); });
    }
    void add(Factory factory);

    // A fresh command, or nullptr for an unknown name.
    std::unique_ptr<CliCommand> create(const QString& name) const;
    // "name synopsis" of every command, in the order added.
    QStringList synopses() const;

    // Every command of the tool (listed in StandardCommands.cpp).
    static const CommandRegistry& standard();

  private:
    struct Entry {
        QString name;
        QString synopsis;
        Factory factory;
    };
    std::vector<Entry> m_entries;
};
