/*
 * Generates synthetic accounting operations from a seeded generator and stores them in the
 * register's operation tables for benchmarks. `Generator` builds its issuers once, and from then
 * on every value comes from one `std::mt19937` stream. So a given `Shape` yields the same
 * operations only while the calls and the order of the random draws stay unchanged. `store` writes
 * each operation as a header row plus one detail row per item, all in one transaction, keyed by an
 * `ApplicationKey`.
 */
#pragma once

// Operations shaped as a real accounting export, from a seeded generator: a few hundred issuers, each
// numbering its vouchers from 1 per point of sale (so many vouchers share a number), 1 to 20 items an
// operation, dispatches whose items are numbered within the dispatch, and service deposits. The same seed
// gives the same operations, so runs compare.

#include "operations/IdentifierChecks.h"
#include "storage/ApplicationKey.h"
#include "storage/Database.h"
#include "storage/Statement.h"
#include "storage/Transaction.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <random>
#include <vector>

namespace RealShapes {

enum class Kind { Voucher, Dispatch, Deposit };

struct Item {
    // A generated description is a goods name plus " MODELO " and the item's index + 1.
    QString descripcion;  // up to 60 characters
    QString posicion;     // dispatches: the 12-character tariff position
    QString ncm;          // vouchers: 8 digits
    // Set only by `dispatch`; `store` writes it into the detail row's PuntoVenta column for
    // dispatches.
    QString itemNumber;   // dispatches: the item's number within the dispatch, "0001" on
    QString identificacion;
    QString pais;
    // Generated as a whole number of cents from 1000.00 to 5000000.00.
    double neto = 0;  // whole cents
    double tasaSinBene = 0;
    double tasaConBene = 0;
    double vidaUtil = 0;
    double anioAmorti = 0;

    // Each quota is rounded to cents on its own. For example, neto 1234.56 at rate 10 gives
    // 123.456, which rounds to 123.46; at rate 20 it gives 246.912, which rounds to 246.91.
    double cuotaSinBene() const { return cents(neto * tasaSinBene / 100); }
    double cuotaConBene() const { return cents(neto * tasaConBene / 100); }
    // Computed from the two already rounded quotas, so the example gives 246.91 − 123.46 = 123.45
    // and never a third rounding difference.
    double beneficioSoli() const { return cents(cuotaConBene() - cuotaSinBene()); }
    // Rounds half away from zero through `llround` on the value in cents, so 12.345 becomes 1234.5
    // and then 1235, giving 12.35.
    static double cents(double value) { return double(std::llround(value * 100)) / 100; }
};

struct Operation {
    Kind kind = Kind::Voucher;
    QString tipo;
    QString fecha;  // ddmmyyyy
    QString puntoVenta;
    QString numero;
    double cuitEmisor = 0;
    QString denoEmisor;
    // Rounded to cents after adding up, and recomputed when `operations` cuts the item list.
    double total = 0;  // the items' net amounts added up
    std::vector<Item> items;
};

struct Shape {
    // Fixed default seed; changing it, or any other field, changes every generated operation.
    quint32 seed = 48217;
    int issuers = 300;
    int maxItems = 20;
    // Of every ten operations: vouchers, dispatches, the rest deposits.
    int vouchersInTen = 7;
    // Deposits get the remainder, 10 − vouchers − dispatches; with the defaults a pick of 0–6
    // makes a voucher, 7–8 a dispatch and 9 a deposit.
    int dispatchesInTen = 2;
};

class Generator {
  public:
    // `m_random` is declared before `m_issuers`, so it is seeded before the loop that draws the
    // issuers. The issuers consume the first draws of every run.
    explicit Generator(const Shape& shape = {}) : m_shape(shape), m_random(shape.seed) {
        for (int i = 0; i < shape.issuers; ++i)
            m_issuers.push_back(makeIssuer(i));
        // Dispatches take their issuer identifier from this fixed list.
        m_countries = {50000000016.0, 50000000024.0, 50000000032.0, 50000000040.0,
                       55000000018.0, 55000000026.0, 55000002126.0, 55000004382.0};
    }

    // The next operation of the mix.
    Operation next() {
        // Draws one of ten equally likely values; if the two shares add to more than ten, deposits
        // never appear.
        const int pick = between(0, 9);
        if (pick < m_shape.vouchersInTen)
            return voucher();
        if (pick < m_shape.vouchersInTen + m_shape.dispatchesInTen)
            return dispatch();
        return deposit();
    }

    // Operations until their items add up to `items`, the last one cut to fit.
    std::vector<Operation> operations(qint64 items) {
        std::vector<Operation> all;
        qint64 left = items;
        while (left > 0) {
            Operation operation = next();
            // For example, with 25 items requested and a first operation of 18, 7 remain. A next
            // operation with 12 items is cut to 7 and its total is recomputed from the 7 kept
            // items.
            if (qint64(operation.items.size()) > left) {
                operation.items.resize(size_t(left));
                operation.total = totalOf(operation.items);
            }
            left -= qint64(operation.items.size());
            all.push_back(std::move(operation));
        }
        return all;
    }

    // Both bounds are inclusive, as with `std::uniform_int_distribution`.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

  private:
    struct Issuer {
        double cuit = 0;
        QString name;
        // Sized 1 to 3 when the issuer is made; each voucher raises one entry, so the first
        // voucher of every point of sale is number 1.
        std::vector<int> lastNumber;  // per point of sale, from 1
    };

    static QString digits(qint64 value, int width) {
        // Left-pads with zeros to `width`; a longer value is not cut.
        return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
    }

    static double totalOf(const std::vector<Item>& items) {
        double total = 0;
        for (const Item& item : items)
            total += item.neto;
        return Item::cents(total);
    }

    // A company CUIT ("30" + eight digits + check digit) that the CUIT check accepts.
    Issuer makeIssuer(int index) {
        Issuer issuer;
        // Tries every check digit for a random ten-digit start and draws a new start when none of
        // the ten passes `IdentifierChecks::VerificoCuit`.
        for (;;) {
            const QString first10 = QStringLiteral("30") + digits(between(50000000, 79999999), 8);
            for (int check = 0; check <= 9; ++check) {
                const QString cuit = first10 + QString::number(check);
                if (IdentifierChecks::VerificoCuit(cuit)) {
                    issuer.cuit = cuit.toDouble();
                    break;
                }
            }
            if (issuer.cuit != 0)
                break;
        }
        static const QStringList trades = {"METALURGICA",  "TRANSPORTES", "QUIMICA",    "CONSTRUCTORA",
                                           "ELECTRICIDAD", "MAQUINARIAS", "INGENIERIA", "SERVICIOS"};
        // The trade cycles with the index and the number is index + 1, so index 9 gives
        // "TRANSPORTES 10 S.A.".
        issuer.name = QStringLiteral("%1 %2 S.A.").arg(trades.at(index % trades.size())).arg(index + 1);
        issuer.lastNumber.assign(size_t(between(1, 3)), 0);
        return issuer;
    }

    QString date() {
        // Days stop at 28, so every day-month pair is a real date; the result reads ddmmyyyy.
        return digits(between(1, 28), 2) + digits(between(1, 12), 2) + QString::number(between(2019, 2023));
    }

    Item item(int index) {
        static const QStringList goods = {"CALDERA DE VAPOR",      "BOMBA CENTRIFUGA",
                                          "TRANSFORMADOR 500 KVA", "TANQUE DE ALMACENAMIENTO",
                                          "COMPRESOR DE GAS",      "INTERCAMBIADOR DE CALOR",
                                          "GRUPO ELECTROGENO",     "CAÑERIA DE ACERO INOXIDABLE"};
        Item item;
        item.descripcion =
            QStringLiteral("%1 MODELO %2").arg(goods.at(between(0, int(goods.size()) - 1))).arg(index + 1);
        item.ncm = digits(between(84000000, 85999999), 8);
        item.pais = QStringLiteral("AR");
        item.identificacion = QString::number(between(1, 4));
        item.neto = double(between(100000, 500000000)) / 100;
        item.tasaSinBene = 10;
        item.tasaConBene = 20;
        item.vidaUtil = 10;
        item.anioAmorti = 5;
        return item;
    }

    std::vector<Item> items() {
        std::vector<Item> all;
        // From 1 to `maxItems`, never an empty operation.
        const int count = between(1, m_shape.maxItems);
        for (int i = 0; i < count; ++i)
            all.push_back(item(i));
        return all;
    }

    // An operation of the kind, dated, with its items; the caller gives it its identity.
    Operation started(Kind kind, const QString& tipo) {
        Operation operation;
        operation.kind = kind;
        operation.tipo = tipo;
        operation.fecha = date();
        // Dispatches and deposits keep "0000"; only `voucher` replaces it.
        operation.puntoVenta = QStringLiteral("0000");
        operation.items = items();
        operation.total = totalOf(operation.items);
        return operation;
    }

    Operation voucher() {
        // Draws the issuer, then the point of sale, then the voucher type (argument evaluated
        // before `started` runs), then the date and items. Reordering these changes every later
        // operation for the same seed.
        Issuer& issuer = m_issuers.at(size_t(between(0, int(m_issuers.size()) - 1)));
        const int point = between(0, int(issuer.lastNumber.size()) - 1);
        Operation operation =
            started(Kind::Voucher, between(0, 3) == 0 ? QStringLiteral("06") : QStringLiteral("01"));
        operation.puntoVenta = digits(point + 1, 4);
        // Increments the chosen point's counter first, so numbers run 00000001, 00000002, … per
        // issuer and point, and different issuers reuse the same numbers.
        operation.numero = digits(++issuer.lastNumber.at(size_t(point)), 8);
        operation.cuitEmisor = issuer.cuit;
        operation.denoEmisor = issuer.name;
        return operation;
    }

    // The 16-character dispatch number of a registration number, with its check character.
    static QString dispatchNumber(qint64 registration) {
        // Nine fixed characters plus six digits make 15. The registration wraps every 1000000
        // dispatches, so dispatch 1000001 repeats the digits of dispatch 1.
        const QString first15 = QStringLiteral("21073IC04") + digits(registration % 1000000, 6);
        for (const QChar c : QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"))
            if (IdentifierChecks::checkDispatchCharacter(first15 + c))
                return first15 + c;
        // Reached only if none of the 36 candidates passes `checkDispatchCharacter`.
        return first15 + QLatin1Char('A');
    }

    Operation dispatch() {
        Operation operation = started(Kind::Dispatch, QStringLiteral("66"));
        operation.numero = dispatchNumber(++m_dispatches);
        operation.cuitEmisor = m_countries.at(size_t(between(0, int(m_countries.size()) - 1)));
        operation.denoEmisor = QStringLiteral("PROVEEDOR DEL EXTERIOR %1").arg(between(1, 40));
        for (size_t i = 0; i < operation.items.size(); ++i) {
            // Items are numbered 0001 upward within each dispatch.
            operation.items[i].itemNumber = digits(qint64(i) + 1, 4);
            // Eight digits plus "000B" make the 12-character tariff position.
            operation.items[i].posicion = digits(between(8401000, 8599999), 8) + QStringLiteral("000B");
        }
        return operation;
    }

    Operation deposit() {
        Operation operation = started(Kind::Deposit, QStringLiteral("67"));
        // Twenty-digit counter starting at 1, separate from the dispatch counter.
        operation.numero = digits(++m_deposits, 20);
        // `cuitEmisor` stays 0; `store` replaces it with the key's CUIT.
        operation.denoEmisor = QStringLiteral("SERVICIOS DEL EXTERIOR");
        return operation;
    }

    Shape m_shape;
    std::mt19937 m_random;
    std::vector<Issuer> m_issuers;
    std::vector<double> m_countries;
    // Incremented before use, so the first dispatch and the first deposit are both number 1.
    qint64 m_dispatches = 0;
    qint64 m_deposits = 0;
};

// Stores the operations as the register leaves them (items numbered "0000") under `key`; a deposit's issuer
// is the taxpayer.
inline bool store(Database& db, const ApplicationKey& key, const std::vector<Operation>& operations) {
    // Both statements are prepared inside the transaction and reused for every row.
    Transaction transaction(db);
    Statement header = db.prepare(QStringLiteral(
        "INSERT INTO Rubro7Cab (CUIT, NroExpediente, RgMEP, TipoComprobante, FechaComprobante, PuntoVenta, "
        "NroComprobante, CuitEmisor, DenoEmisor, ImpNetototal) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
        "?10)"));
    Statement item = db.prepare(QStringLiteral(
        "INSERT INTO Rubro7Det (CUIT, NroExpediente, RgMEP, TipoComprobante, PuntoVenta, NroComprobante, "
        "CuitEmisor, Item, PosicionArancelaria, ImporteNeto, TasaSinBene, TasaConBene, CuotaSinBene, "
        "CuotaConBene, VidaUtil, AnioAmorti, BeneficioSoli, NCM, Identificacion, Descripcion, Pais) VALUES "
        "(?1, ?2, ?3, ?4, ?5, ?6, ?7, '0000', ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, "
        "?20)"));
    // On any failure the function returns false without calling `commit`.
    if (!transaction.isActive() || !header.isValid() || !item.isValid())
        return false;
    for (const Operation& operation : operations) {
        // The same identifier goes into the header and into each of its items, so the detail rows
        // carry their header's CuitEmisor.
        const double cuitEmisor = operation.kind == Kind::Deposit ? key.CUIT : operation.cuitEmisor;
        // `reset` clears the previous execution before binding. The key's values fill ?1–?3 and
        // the operation's seven values fill ?4–?10.
        if (!header.reset() ||
            !header.bindAll(key.values() + QVariantList{operation.tipo, operation.fecha, operation.puntoVenta,
                                                        operation.numero, cuitEmisor, operation.denoEmisor,
                                                        operation.total}) ||
            !header.exec())
            return false;
        for (const Item& i : operation.items) {
            const bool dispatch = operation.kind == Kind::Dispatch;
            // Dispatches put the item number in PuntoVenta and fill the tariff position. Other
            // kinds bind an empty position, and only vouchers bind an NCM.
            const QVariantList values =
                key.values() + QVariantList{operation.tipo,
                                            dispatch ? i.itemNumber : operation.puntoVenta,
                                            operation.numero,
                                            cuitEmisor,
                                            dispatch ? i.posicion : QStringLiteral(""),
                                            i.neto,
                                            i.tasaSinBene,
                                            i.tasaConBene,
                                            i.cuotaSinBene(),
                                            i.cuotaConBene(),
                                            i.vidaUtil,
                                            i.anioAmorti,
                                            i.beneficioSoli(),
                                            operation.kind == Kind::Voucher ? i.ncm : QString(),
                                            i.identificacion,
                                            i.descripcion,
                                            i.pais};
            if (!item.reset() || !item.bindAll(values) || !item.exec())
                return false;
        }
    }
    // The result is the commit's success, so a failed commit also returns false.
    return transaction.commit();
}

}  // namespace RealShapes
