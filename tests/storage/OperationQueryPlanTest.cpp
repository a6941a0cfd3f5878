// The statements that match items to their operation headers, read through the engine's query plans: each
// header or item table is scanned only as the outer loop of a statement, never matched through an automatic
// index, and an inner look-up reaches the operation by its number. Each case runs the real service on a small
// application and checks every statement it ran on those tables, so that a statement added later is checked
// too.

#include "application/RegisterService.h"
#include "filing/ApplicationReview.h"
#include "filing/FilingSource.h"
#include "filing/GenerationFigures.h"
#include "import/ImportFixture.h"
#include "operations/AmortizationPlan.h"
#include "operations/OperationDeletion.h"
#include "operations/OperationHeaderList.h"
#include "operations/OperationItemListModel.h"
#include "operations/OperationItemService.h"
#include "reports/OperationListings.h"
#include "storage/ApplicationDatabase.h"
#include "storage/Statement.h"
#include "support/Succeeded.h"

#include <QSet>

#include <sqlite3.h>

#include <functional>

namespace {

// One row of a plan as the engine gives it: the select it belongs to, the loop's depth in it, and the text.
struct PlanRow {
    int select = 0;
    int loop = 0;
    QString detail;
};

bool isOperationTable(const QString& detail) {
    return detail.contains(QLatin1String("TABLE Rubro7Cab")) ||
           detail.contains(QLatin1String("TABLE Rubro7Det"));
}

// The faults of one statement and its plan, one line each.
QStringList planFaults(const QString& sql, const QList<PlanRow>& plan) {
    QSet<int> perRow;  // selects run once for each row of another
    for (const PlanRow& row : plan) {
        const qsizetype at = row.detail.indexOf(QLatin1String("CORRELATED SCALAR SUBQUERY "));
        if (at >= 0)
            perRow << row.detail.mid(at + 27).toInt();
    }
    QStringList faults;
    // An OR between a header's and an item's columns keeps the index from serving the whole match.
    if (sql.contains(QLatin1String("Rubro7Cab")) && sql.contains(QLatin1String("Rubro7Det")) &&
        sql.contains(QLatin1String(" OR ")))
        faults << QStringLiteral("OR in a match of headers and items");
    for (const PlanRow& row : plan) {
        if (row.detail.contains(QLatin1String("AUTOMATIC")))
            faults << QStringLiteral("automatic index: ") + row.detail;
        if (!isOperationTable(row.detail))
            continue;
        const bool outer = row.loop == 0 && !perRow.contains(row.select);
        if (outer)
            continue;
        if (row.detail.startsWith(QLatin1String("SCAN")))
            faults << QStringLiteral("scanned in an inner loop: ") + row.detail;
        else if (!row.detail.contains(QLatin1String("NroComprobante=?")))
            faults << QStringLiteral("inner look-up without the operation's number: ") + row.detail;
    }
    return faults;
}

class OperationQueryPlanTest : public ImportFixture {
  protected:
    void SetUp() override {
        ImportFixture::SetUp();
        ASSERT_TRUE(succeeded(ApplicationDatabase::ensureIndexes(*db)));
        // Two issuers numbering from 1, a dispatch and a deposit, each with two items.
        for (const auto& [tipo, puntoVenta, numero, emisor] :
             {std::tuple{"01", "0001", "00000001", 30712345671.0},
              std::tuple{"01", "0001", "00000001", 30500010912.0},
              std::tuple{"66", "0000", "08073IC05001234P", 50000000016.0},
              std::tuple{"67", "0000", "00000000000000000123", key().CUIT}}) {
            const QVariantList values =
                key().values() + QVariantList{QString::fromLatin1(tipo), QString::fromLatin1(puntoVenta),
                                              QString::fromLatin1(numero), emisor};
            ASSERT_TRUE(db->run(QStringLiteral("INSERT INTO Rubro7Cab (CUIT, NroExpediente, RgMEP, "
                                               "TipoComprobante, PuntoVenta, NroComprobante, CuitEmisor, "
                                               "FechaComprobante, DenoEmisor, ImpNetototal) VALUES (?1, ?2, "
                                               "?3, ?4, ?5, ?6, ?7, '10032020', 'EMISOR', 100)"),
                                values));
            for (const char* item : {"0001", "0002"}) {
                QVariantList itemValues = values;
                if (QLatin1String(tipo) == QLatin1String("66"))
                    itemValues[4] = QString::fromLatin1(item);
                ASSERT_TRUE(
                    db->run(QStringLiteral("INSERT INTO Rubro7Det (CUIT, NroExpediente, RgMEP, "
                                           "TipoComprobante, PuntoVenta, NroComprobante, CuitEmisor, "
                                           "Item, PosicionArancelaria, Descripcion, ImporteNeto) VALUES "
                                           "(?1, ?2, ?3, ?4, ?5, ?6, ?7, '0000', '84713012000B', ?8, "
                                           "50)"),
                            itemValues << QStringLiteral("BIEN %1").arg(QLatin1String(item))));
            }
        }
    }

    // The texts of the statements `action` ran that read or change a header or item table.
    QStringList statementsOf(const std::function<void()>& action) {
        QStringList texts;
        sqlite3_trace_v2(
            db->handle(), SQLITE_TRACE_STMT,
            [](unsigned, void* context, void* statement, void*) {
                const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
                auto* list = static_cast<QStringList*>(context);
                if ((sql.contains(QLatin1String("Rubro7Cab")) || sql.contains(QLatin1String("Rubro7Det"))) &&
                    !list->contains(sql))
                    list->append(sql);
                return 0;
            },
            &texts);
        action();
        sqlite3_trace_v2(db->handle(), 0, nullptr, nullptr);
        return texts;
    }

    QList<PlanRow> planOf(const QString& sql) {
        QList<PlanRow> plan;
        Statement explain = db->prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        EXPECT_TRUE(explain.isValid()) << db->lastError().toStdString() << "\n" << sql.toStdString();
        while (explain.next())
            plan << PlanRow{int(explain.integer(0)), int(explain.integer(1)), explain.text(3)};
        return plan;
    }
};

using Action = std::function<void(Database&, ContextoTrabajo&, const ApplicationKey&, Messages&,
                                  const Settings&, const QString& importFile)>;

struct Case {
    const char* name;
    Action action;
};

OperationItemOperation operationOf(const QString& tipo, const QString& numero, const QString& cuit) {
    OperationItemOperation operation;
    operation.kind = OperationItemKinds::fromTipo(tipo);
    operation.pTdd = tipo;
    operation.pNdd = numero;
    operation.pCuit = cuit;
    return operation;
}

// Opens the item list of the operation, reads it and checks leaving it, as the item screen does.
void itemScreen(Database& db, const ApplicationKey& key, const OperationItemOperation& operation) {
    OperationItemService service(db, key, operation, {});
    OperationItemListModel list(&db, service, QLatin1Char(','));
    list.rowCount();
    service.checkLeaving();
}

const Case kCases[] = {
    {"filing source",
     [](Database& db, auto&, const auto& key, auto&, auto&, auto&) { FilingSource::read(db, key); }},
    {"generation figures",
     [](Database& db, auto&, const auto& key, auto&, auto&, auto&) { GenerationFigures::read(db, key); }},
    {"application review",
     [](Database&, ContextoTrabajo& contexto, auto&, auto&, const Settings& settings, auto&) {
         const Outcome<QList<ReviewFinding>> review =
             ApplicationReview(contexto, settings, contexto.CarpetaAplicacion, QDate(2021, 1, 4)).review();
         EXPECT_TRUE(review.ok()) << review.message().toStdString();
     }},
    {"amortization plan",
     [](Database& db, ContextoTrabajo& contexto, auto&, auto&, auto&, auto&) {
         const Outcome<AmortizationPlan> plan = AmortizationPlan::ofApplication(db, contexto);
         EXPECT_TRUE(plan.ok()) << plan.message().toStdString();
     }},
    {"listings",
     [](Database& db, auto&, const auto& key, auto&, auto&, auto&) {
         for (OperationListing listado : {OperationListing::Vouchers, OperationListing::Dispatches,
                                          OperationListing::Deposits, OperationListing::Secretariat})
             OperationListings::fillRubro7(db, listado, key);
     }},
    {"header lists",
     [](Database& db, auto&, const auto& key, auto&, auto&, auto&) {
         for (OperationKind kind :
              {OperationKind::Vouchers, OperationKind::Dispatches, OperationKind::Deposits})
             OperationHeaderList(&db, kind, key, QLatin1Char(',')).rowCount();
     }},
    {"item screens",
     [](Database& db, auto&, const auto& key, auto&, auto&, auto&) {
         itemScreen(db, key, operationOf("01", "000100000001", "30712345671"));
         itemScreen(db, key, operationOf("66", "08073IC05001234P", "50000000016"));
         itemScreen(db, key, operationOf("67", "00000000000000000123", "20123456786"));
     }},
    {"operation deletion",
     [](Database& db, auto&, const auto& key, auto&, auto&, auto&) {
         OperationDeletion deletion(db, key);
         deletion.deleteOperation(
             OperationDeletion::Identity::voucher(30712345671.0, "01", "0001", "00000001"));
         deletion.deleteOperation(OperationDeletion::Identity::dispatch(50000000016.0, "08073IC05001234P"));
         deletion.deleteOperation(
             OperationDeletion::Identity::deposit(20123456786.0, "00000000000000000123"));
     }},
    {"import with lines apart",
     [](Database& db, ContextoTrabajo& contexto, auto&, Messages&, const Settings& settings,
        const QString& file) {
         const RecordDesign design = RecordDesign::load(db, QStringLiteral("DisenioImportacion"),
                                                        ImportKindRules::of(ImportKind::Vouchers).code)
                                         .value();
         ImportService::importFile(db, contexto, settings, ImportKind::Vouchers, design, file);
     }},
    {"application deletion", [](Database&, ContextoTrabajo& contexto, const auto& key, Messages& messages,
                                auto&, auto&) { RegisterService(contexto, messages).remove(key); }},
};

TEST_F(OperationQueryPlanTest, HeadersAndItemsAreMatchedThroughTheirIndexes) {
    using namespace ImportSamples;
    // Two vouchers of one issuer, their lines interleaved, so that the import stages them.
    const QStringList second = with(voucher(), 4, "00000000000000000124");
    const QString importFile =
        file({line(ImportKind::Vouchers, voucher()), line(ImportKind::Vouchers, second),
              line(ImportKind::Vouchers, with(voucher(), 8, "FRESADORA")),
              line(ImportKind::Vouchers, with(second, 8, "FRESADORA"))});
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QStringList statements =
            statementsOf([&] { c.action(*db, context, key(), messages, settings, importFile); });
        EXPECT_FALSE(statements.isEmpty());
        for (const QString& sql : statements) {
            const QList<PlanRow> plan = planOf(sql);
            EXPECT_EQ(planFaults(sql, plan), QStringList()) << sql.toStdString();
        }
    }
}

// Matches that the checks above must refuse, so that they are known to read the engine's plan texts: a join
// on the type alone, and the earlier single join whose ORs chose the columns of each kind.
TEST_F(OperationQueryPlanTest, RefusesMatchesThatWalkOtherOperationsItems) {
    const struct {
        const char* match;
        const char* fault;
    } cases[] = {
        {"b.TipoComprobante = a.TipoComprobante", "scanned in an inner loop"},
        {"b.CUIT = a.CUIT AND b.NroExpediente = a.NroExpediente AND b.RgMEP = a.RgMEP AND b.TipoComprobante "
         "= "
         "a.TipoComprobante AND b.NroComprobante = a.NroComprobante AND (a.TipoComprobante = '67' OR "
         "b.CuitEmisor = a.CuitEmisor) AND (a.TipoComprobante IN ('66', '67') OR b.PuntoVenta = "
         "a.PuntoVenta)",
         "OR in a match"},
    };
    for (const auto& c : cases) {
        const QString sql =
            QStringLiteral("SELECT * FROM Rubro7Cab AS a JOIN Rubro7Det AS b ON %1 WHERE a.CUIT = ?1")
                .arg(QLatin1String(c.match));
        const QStringList faults = planFaults(sql, planOf(sql));
        EXPECT_TRUE(faults.join(QLatin1Char('\n')).contains(QLatin1String(c.fault)))
            << c.match << "\n"
            << faults.join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace
