/*
 * Keeps commands in the order they are added, each with its name, synopsis and factory; create
 * searches by name and builds a new instance on each call.
 */
#include "cli/CommandRegistry.h"

#include <QStringList>

#include <utility>

void CommandRegistry::add(Factory factory) {
    // A throwaway instance supplies the name and synopsis once, so later lookups need no instance.
    const std::unique_ptr<CliCommand> sample = factory();
    m_entries.push_back({sample->name(), sample->synopsis(), std::move(factory)});
}

std::unique_ptr<CliCommand> CommandRegistry::create(const QString& name) const {
    for (const Entry& entry : m_entries) {
        if (entry.name == name)
            return entry.factory();
    }
    return nullptr;
}

QStringList CommandRegistry::synopses() const {
    QStringList lines;
    for (const Entry& entry : m_entries)
        lines << (entry.name + QLatin1Char(' ') + entry.synopsis).trimmed();
    return lines;
}
