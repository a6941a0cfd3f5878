#pragma once

#include <QString>

#include <functional>
#include <optional>

class Database;
class Messages;

// The issuer-name cache: remembers, in the application database's Informados table, the name last typed for
// each issuer CUIT, so that typing the CUIT again proposes the name. The taxpayer's own CUIT and the tax
// agency's answer with fixed names; country CUITs are never remembered.
class clsDatos {
  public:
    clsDatos(Database& db, double cuitInformante, QString apynInformante, Messages& messages);

    // The issuer's name, or empty text when the CUIT is blank, unknown, or the cache cannot be read.
    QString getInformados(const QString& cuit);
    // Remembers the name, upper-cased, for the CUIT (a storage error is shown and nothing is stored).
    void setInformados(const QString& cuit, const QString& name);

  private:
    template <typename T>
    std::optional<T> runCreatingTable(const std::function<std::optional<T>()>& step);
    std::optional<QString> readName(const QString& cuit);
    std::optional<bool> storeName(const QString& cuit, const QString& name);
    void showStorageError(const QString& description, int number);

    Database& m_db;
    double m_cuitInformante;
    QString m_apynInformante;
    Messages& m_messages;
};
