#include "filing/FilingSource.h"

#include "filing/ItemMatch.h"
#include "storage/Database.h"
#include "storage/Statement.h"

#include <QStringList>

#include <map>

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

const QString kOrdenOperaciones = QStringLiteral(
    " ORDER BY substr(FechaComprobante, 5, 4), substr(FechaComprobante, 3, 2), substr(FechaComprobante, 1, "
    "2), "
    "TipoComprobante, PuntoVenta, NroComprobante, rowid");

template <class Fila>
QString columnas(const QList<Campo<Fila>>& campos) {
    QStringList names;
    for (const Campo<Fila>& campo : campos)
        names << QString::fromLatin1(campo.columna);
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

    QString operaciones(QList<Operacion>& operaciones) {
        Statement st = m_db.prepare(QStringLiteral("SELECT %1 FROM Rubro7Cab WHERE %2")
                                        .arg(columnas(kOperacion), ApplicationKey::condition()) +
                                    kOrdenOperaciones);
        if (!st.isValid() || !st.bindAll(m_key.values()))
            return dbError(m_db);
        while (st.next()) {
            Operacion operacion;
            if (const QString faltante = lleno(operacion.cabecera, kOperacion, st); !faltante.isEmpty())
                return falta(faltante, QStringLiteral("las operaciones"));
            operaciones << operacion;
        }
        if (st.hasFailed())
            return dbError(m_db);
        for (Operacion& operacion : operaciones) {
            if (const QString error = items(operacion); !error.isEmpty())
                return error;
        }
        return {};
    }

  private:
    QString items(Operacion& operacion) {
        const OperacionFila& h = operacion.cabecera;
        const ItemMatch match =
            ItemMatch::of(h.TipoComprobante, h.PuntoVenta, h.NroComprobante, h.CuitEmisor, 4);
        Statement* st = itemStatement(match.condition);
        if (!st || !st->reset() || !st->bindAll(m_key.values() + match.values))
            return dbError(m_db);
        while (st->next()) {
            ItemFila fila;
            fila.rowid = st->integer(0);
            lleno(fila, kItem, *st, 1);
            if (fila.TipoComprobante.toString().trimmed() == QLatin1String("66") &&
                fila.PosicionArancelaria.isNull())
                return falta(QStringLiteral("PosicionArancelaria"), QStringLiteral("los ítems de despacho"));
            operacion.items << fila;
        }
        return st->hasFailed() ? dbError(m_db) : QString();
    }

    // One prepared statement per shape of item condition, reused for every header of that shape.
    Statement* itemStatement(const QString& condition) {
        auto found = m_items.find(condition);
        if (found == m_items.end()) {
            Statement st =
                m_db.prepare(QStringLiteral("SELECT rowid, %1 FROM Rubro7Det WHERE %2 AND %3 ORDER BY rowid")
                                 .arg(columnas(kItem), ApplicationKey::condition(), condition));
            if (!st.isValid())
                return nullptr;
            found = m_items.emplace(condition, std::move(st)).first;
        }
        return &found->second;
    }

    Database& m_db;
    const ApplicationKey& m_key;
    std::map<QString, Statement> m_items;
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
