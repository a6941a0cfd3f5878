#pragma once

#include "platform/Outcome.h"

#include <QString>

#include <functional>
#include <optional>

class Database;

// The issuer-name cache: remembers, in the application database's Informados table, the name last typed for
// each issuer CUIT, so that typing the CUIT again proposes the name. The taxpayer's own CUIT and the tax
// agency's answer with fixed names; country CUITs are never remembered.
class clsDatos {
  public:
    clsDatos(Database& db, double cuitInformante, QString apynInformante);

    // The issuer's name, or empty text when the CUIT is blank or unknown; the storage failure when the cache
    // cannot be read.
    Outcome<QString> getInformados(const QString& cuit);
    // Remembers the name, upper-cased, for the CUIT; on a storage failure nothing is stored.
    Outcome<> setInformados(const QString& cuit, const QString& name);

  private:
    template <typename T>
    Outcome<T> runCreatingTable(const std::function<std::optional<T>()>& step);
    std::optional<QString> readName(const QString& cuit);
    std::optional<Done> storeName(const QString& cuit, const QString& name);

    Database& m_db;
    double m_cuitInformante;
    QString m_apynInformante;
};
