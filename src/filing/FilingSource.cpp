#include "filing/FilingSource.h"

#include "filing/ItemMatch.h"
#include "storage/Database.h"
#include "storage/Statement.h"

#include <QStringList>

#include <utility>

namespace {

template <class Fila>
struct Campo {
    const char* columna;
    QVariant Fila::*miembro;
    bool requerido = false;  // the file cannot be written without it
};

const QList<Campo<CabeceraFila>> kCabecera = {
    {"MarcaTC", &CabeceraFila::MarcaTC},
    {"MarcaPromovido", &CabeceraFila::MarcaPromovido},
    {"MarcaExportador", &CabeceraFila::MarcaExportador},
    {"MarcaPyme", &CabeceraFila::MarcaPyme},
    {"NroExpediente", &CabeceraFila::NroExpediente},
    {"FechaPresentacion", &CabeceraFila::FechaPresentacion},
    {"NroVerificador", &CabeceraFila::NroVerificador},
    {"TipoInversion", &CabeceraFila::TipoInversion},
};

const QList<Campo<LocalizacionFila>> kLocalizacion = {
    {"Calle", &LocalizacionFila::Calle, true},
    {"NroPuerta", &LocalizacionFila::NroPuerta},
    {"Piso", &LocalizacionFila::Piso},
    {"DptoOf", &LocalizacionFila::DptoOf},
    {"Sector", &LocalizacionFila::Sector},
    {"Torre", &LocalizacionFila::Torre},
    {"Manzana", &LocalizacionFila::Manzana},
    {"Localidad", &LocalizacionFila::Localidad, true},
    {"CodigoPostal", &LocalizacionFila::CodigoPostal, true},
    {"Provincia", &LocalizacionFila::Provincia},
    {"Telefono", &LocalizacionFila::Telefono},
    {"DescripcionProyecto", &LocalizacionFila::DescripcionProyecto, true},
};

const QList<Campo<OperacionFila>> kOperacion = {
    {"TipoComprobante", &OperacionFila::TipoComprobante},
    {"FechaComprobante", &OperacionFila::FechaComprobante},
    {"PuntoVenta", &OperacionFila::PuntoVenta},
    {"NroComprobante", &OperacionFila::NroComprobante, true},
    {"CuitEmisor", &OperacionFila::CuitEmisor},
    {"DenoEmisor", &OperacionFila::DenoEmisor, true},
    {"ImpNetototal", &OperacionFila::ImpNetototal},
};

const QList<Campo<ItemFila>> kItem = {
    {"TipoComprobante", &ItemFila::TipoComprobante},
    {"PuntoVenta", &ItemFila::PuntoVenta},
    {"Item", &ItemFila::Item},
    {"PosicionArancelaria", &ItemFila::PosicionArancelaria},
    {"ImporteNeto", &ItemFila::ImporteNeto},
    {"TasaSinBene", &ItemFila::TasaSinBene},
    {"TasaConBene", &ItemFila::TasaConBene},
    {"CuotaSinBene", &ItemFila::CuotaSinBene},
    {"CuotaConBene", &ItemFila::CuotaConBene},
    {"VidaUtil", &ItemFila::VidaUtil},
    {"AnioAmorti", &ItemFila::AnioAmorti},
    {"BeneficioSoli", &ItemFila::BeneficioSoli},
    {"NCM", &ItemFila::NCM},
    {"Identificacion", &ItemFila::Identificacion},
    {"Descripcion", &ItemFila::Descripcion},
    {"Pais", &ItemFila::Pais},
};

// Headers by the date of the stored ddmmyyyy text (year, month, day), type, point of sale and number; the
// items of one header as the table yields them. The statement is a compound one, so it sorts by these
// trailing columns of its own.
const QString kClavesDeOrden = QStringLiteral(
    ", substr(a.FechaComprobante, 5, 4) AS k1, substr(a.FechaComprobante, 3, 2) AS k2, "
    "substr(a.FechaComprobante, 1, 2) AS k3, a.TipoComprobante AS k4, a.PuntoVenta AS k5, "
    "a.NroComprobante AS k6, a.rowid AS k7, b.rowid AS k8");
const QString kOrden = QStringLiteral(" ORDER BY k1, k2, k3, k4, k5, k6, k7, k8");

template <class Fila>
QString columnas(const QList<Campo<Fila>>& campos, const QString& alias = {}) {
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QStringList names;
    for (const Campo<Fila>& campo : campos)
        names << prefix + QString::fromLatin1(campo.columna);
    return names.join(QStringLiteral(", "));
}

// Fills the row from the statement's columns from `first` on; the name of a required column that is missing,
// or an empty text.
template <class Fila>
QString lleno(Fila& fila, const QList<Campo<Fila>>& campos, const Statement& st, int first = 0) {
    QString faltante;
    for (qsizetype i = 0; i < campos.size(); ++i) {
        const Campo<Fila>& campo = campos.at(i);
        fila.*campo.miembro = st.value(first + int(i));
        if (campo.requerido && faltante.isEmpty() && (fila.*campo.miembro).isNull())
            faltante = QString::fromLatin1(campo.columna);
    }
    return faltante;
}

QString dbError(Database& db) {
    return QStringLiteral("no se pudieron leer los datos de la solicitud: %1 (%2)")
        .arg(db.lastError())
        .arg(db.lastErrorCode());
}

QString falta(const QString& columna, const QString& tabla) {
    return QStringLiteral("falta el dato %1 en %2").arg(columna, tabla);
}

class Lector {
  public:
    Lector(Database& db, const ApplicationKey& key) : m_db(db), m_key(key) {}

    QString cabecera(CabeceraFila& fila) {
        Statement st = m_db.prepare(QStringLiteral("SELECT %1 FROM Cabecera WHERE %2")
                                        .arg(columnas(kCabecera), ApplicationKey::condition()));
        if (!st.isValid() || !st.bindAll(m_key.values()))
            return dbError(m_db);
        if (!st.next())
            return st.hasFailed() ? dbError(m_db) : QStringLiteral("no se encuentra la solicitud activa");
        lleno(fila, kCabecera, st);
        return {};
    }

    QString localizaciones(QList<LocalizacionFila>& filas) {
        Statement st =
            m_db.prepare(QStringLiteral("SELECT %1 FROM LocalizacionProyecto WHERE %2 ORDER BY rowid")
                             .arg(columnas(kLocalizacion), ApplicationKey::condition()));
        if (!st.isValid() || !st.bindAll(m_key.values()))
            return dbError(m_db);
        while (st.next()) {
            LocalizacionFila fila;
            if (const QString faltante = lleno(fila, kLocalizacion, st); !faltante.isEmpty())
                return falta(faltante, QStringLiteral("la localización del proyecto"));
            filas << fila;
        }
        return st.hasFailed() ? dbError(m_db) : QString();
    }

    // Every header with its items, in one statement.
    QString operaciones(QList<Operacion>& operaciones) {
        const QVariant faltantes = m_db.scalar(
            QStringLiteral(
                "SELECT count(*) FROM Rubro7Cab WHERE %1 AND (NroComprobante IS NULL OR DenoEmisor IS NULL)")
                .arg(ApplicationKey::condition()),
            m_key.values());
        if (!faltantes.isValid())
            return dbError(m_db);
        if (faltantes.toLongLong() > 0)
            return falta(QStringLiteral("NroComprobante o DenoEmisor"), QStringLiteral("las operaciones"));

        const int primeraDeItem = 1 + int(kOperacion.size());
        const QString select =
            QStringLiteral(
                "SELECT a.rowid, %1, b.rowid, %2%3 FROM Rubro7Cab AS a JOIN Rubro7Det AS b ON {match} "
                "WHERE %4 AND {headers}")
                .arg(columnas(kOperacion, QStringLiteral("a")), columnas(kItem, QStringLiteral("b")),
                     kClavesDeOrden, ApplicationKey::condition(1, QStringLiteral("a")));
        Statement st =
            m_db.prepare(ItemMatch::eachRule(select, QStringLiteral("a"), QStringLiteral("b")) + kOrden);
        if (!st.isValid() || !st.bindAll(m_key.values()))
            return dbError(m_db);
        qint64 cabecera = -1;
        while (st.next()) {
            if (operaciones.isEmpty() || st.integer(0) != cabecera) {
                cabecera = st.integer(0);
                operaciones << Operacion{};
                lleno(operaciones.last().cabecera, kOperacion, st, 1);
            }
            ItemFila fila;
            fila.rowid = st.integer(primeraDeItem);
            lleno(fila, kItem, st, primeraDeItem + 1);
            if (fila.TipoComprobante.toString() == QLatin1String("66") && fila.PosicionArancelaria.isNull())
                return falta(QStringLiteral("PosicionArancelaria"), QStringLiteral("los ítems de despacho"));
            operaciones.last().items << std::move(fila);
        }
        return st.hasFailed() ? dbError(m_db) : QString();
    }

  private:
    Database& m_db;
    const ApplicationKey& m_key;
};

}  // namespace

qsizetype FilingSource::itemCount() const {
    qsizetype count = 0;
    for (const Operacion& operacion : operaciones)
        count += operacion.items.size();
    return count;
}

FilingSource::Read FilingSource::read(Database& db, const ApplicationKey& key) {
    Read read;
    Lector lector(db, key);
    read.error = lector.cabecera(read.source.cabecera);
    if (read.error.isEmpty())
        read.error = lector.localizaciones(read.source.localizaciones);
    if (read.error.isEmpty())
        read.error = lector.operaciones(read.source.operaciones);
    return read;
}
