#include "filing/FilingWriter.h"

#include "filing/FileErrors.h"
#include "filing/FilingCodec.h"
#include "filing/FilingFields.h"
#include "filing/FilingRecords.h"
#include "filing/FilingSource.h"
#include "platform/Clock.h"
#include "platform/VerificationNumber.h"
#include "platform/Windows1252.h"
#include "shell/MainWindowTexts.h"
#include "startup/ContextoTrabajo.h"
#include "startup/ProgramVersion.h"
#include "startup/StartupRules.h"
#include "storage/ScopedPragmas.h"
#include "storage/Database.h"
#include "storage/Statement.h"
#include "storage/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>

namespace {

const QString kNoGenerado = QStringLiteral("000000");
const QByteArray kFinDeLinea = QByteArrayLiteral("\r\n");

// The records of the file in writing order, and the item numbers to store on a first generation.
struct Disposicion {
    struct Registro {
        QString texto;
        int largo;         // the length its type must have
        const char* tipo;  // for a refusal: "de cabecera", "de localización", "del ítem", "de cierre"
        int ordinal = 0;   // of an item
    };
    QList<Registro> registros;
    QList<QPair<qint64, QString>> numerosNuevos;  // Rubro7Det rowid, item number
};

QString sinCambios(const QString& motivo) {
    return QStringLiteral(
               "No se pudo generar el archivo de la presentación: %1. La solicitud quedó como estaba.")
        .arg(motivo);
}

QString demasiadosItems(double cantidad) {
    return QStringLiteral(
               "No se puede generar la solicitud porque tiene %1 ítems: el archivo de la presentación admite "
               "como "
               "máximo %2 ítems.")
        .arg(QLocale(QLocale::Spanish, QLocale::Argentina).toString(qint64(cantidad)),
             QLocale(QLocale::Spanish, QLocale::Argentina).toString(FilingWriter::MaximoItems));
}

// The default number-to-text conversion: no thousands separator, the user's decimal separator, no trailing
// zeros.
QString numeroComoTexto(double valor, QChar separadorDecimal) {
    QString texto = QString::number(valor, 'g', 15);
    texto.replace(QLatin1Char('.'), separadorDecimal);
    return texto;
}

// A number of one to six digits other than zero (zero is the register's "not generated").
bool verificadorValido(const QString& numero) {
    if (numero.isEmpty() || numero.size() > 6)
        return false;
    for (const QChar c : numero) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return numero.toInt() > 0;
}

bool numeraDeNuevo(const CabeceraFila& cabecera) {
    const QString guardado = FilingFields::texto(cabecera.NroVerificador).trimmed();
    return guardado.isEmpty() || guardado == kNoGenerado;
}

Disposicion dispongo(const FilingSource& source, const Informante& informante, CierreDatos cierre,
                     const QString& verificador) {
    Disposicion d;
    d.registros << Disposicion::Registro{
        FilingRecords::cabecera(source.cabecera, informante, verificador,
                                FilingRecords::MarcaVersion(ProgramVersion::text())),
        FilingRecords::LargoCabecera, "de cabecera"};
    for (const LocalizacionFila& fila : source.localizaciones)
        d.registros << Disposicion::Registro{FilingRecords::localizacion(fila),
                                             FilingRecords::LargoLocalizacion, "de localización"};
    const bool deNuevo = numeraDeNuevo(source.cabecera);
    int contador = 0;
    for (const Operacion& operacion : source.operaciones) {
        const CamposOperacion campos = FilingRecords::operacion(operacion.cabecera);
        for (const ItemFila& item : operacion.items) {
            ++contador;
            const QString numero =
                deNuevo ? FilingFields::Z(double(contador), 4) : FilingFields::Z(item.Item, 4);
            if (deNuevo)
                d.numerosNuevos << qMakePair(item.rowid, numero);
            d.registros << Disposicion::Registro{FilingRecords::item(campos, item, numero),
                                                 FilingRecords::LargoItem, "del ítem", contador};
            if (const auto cuota = FilingFields::numero(item.CuotaSinBene))
                cierre.sumaCuotaSinBene += *cuota;
            if (const auto cuota = FilingFields::numero(item.CuotaConBene))
                cierre.sumaCuotaConBene += *cuota;
        }
    }
    d.registros << Disposicion::Registro{FilingRecords::cierre(informante, cierre),
                                         FilingRecords::LargoCierre, "de cierre"};
    return d;
}

// The first record whose text does not have its type's length, or nullptr.
const Disposicion::Registro* fueraDeMedida(const Disposicion& d) {
    for (const Disposicion::Registro& registro : d.registros) {
        if (registro.texto.size() != registro.largo)
            return &registro;
    }
    return nullptr;
}

// Enough for the rows of the largest application the file can hold: the item pages are read, changed and
// written back, and the sorting of the rows stays in memory too.
constexpr int kCacheDeGeneracion = 16 * 1024;  // KiB

QString errorBase(Database& db) {
    return QStringLiteral("%1 (%2)").arg(db.lastError()).arg(db.lastErrorCode());
}

// The new item numbers and the verification number, inside the caller's transaction.
QString guardoNumeros(Database& db, const ApplicationKey& key, const Disposicion& d,
                      const QString& verificador) {
    // One row a statement, so a refused row leaves nothing of its statement to undo: OR FAIL spares SQLite
    // the statement journal it would otherwise keep for every row, a copy of the changed page that SQLCipher
    // encrypts each time.
    Statement item = db.prepare(QStringLiteral("UPDATE OR FAIL Rubro7Det SET Item = ?1 WHERE rowid = ?2"));
    if (!item.isValid())
        return errorBase(db);
    // In table order, so that each page of the table is visited once.
    QList<QPair<qint64, QString>> numeros = d.numerosNuevos;
    std::sort(numeros.begin(), numeros.end());
    for (const auto& [rowid, numero] : numeros) {
        if (!item.reset() || !item.bind(1, numero) || !item.bind(2, rowid) || !item.exec())
            return errorBase(db);
    }
    if (!db.run(
            QStringLiteral("UPDATE Cabecera SET NroVerificador = ?4 WHERE ") + ApplicationKey::condition(),
            key.values() + QVariantList{verificador}))
        return errorBase(db);
    if (db.changes() != 1)
        return QStringLiteral("no se encuentra la solicitud activa");
    return {};
}

}  // namespace

FilingWriter::FilingWriter(Database& db, ContextoTrabajo& contexto)
    : m_db(db), m_context(contexto), m_verificador(&VerificationNumber::GeneroVerificador) {}

QString FilingWriter::nombreArchivo(const QString& verificador) {
    return FilingFields::Z(verificador, 6) + QStringLiteral("F48217G.TXT");
}

QString FilingWriter::archivoPrograma(const QString& carpetaAplicacion) {
    return QDir(carpetaAplicacion).filePath(QString::fromLatin1(MainWindowTexts::ProgramFileName));
}

FilingOutcome FilingWriter::GeneroPresentacion(const FilingRequest& request) {
    if (request.nCantidadR2 > MaximoItems)
        return FilingOutcome::refused(demasiadosItems(request.nCantidadR2));
    const ApplicationKey key{m_context.CuitInformante, m_context.NroExpedienteActivo, m_context.RgMEPActivo};
    const CacheSize cache(m_db, kCacheDeGeneracion);
    const FilingSource::Read read = FilingSource::read(m_db, key);
    if (!read.ok())
        return FilingOutcome::failed(sinCambios(read.error));
    if (read.source.itemCount() > MaximoItems)
        return FilingOutcome::refused(demasiadosItems(double(read.source.itemCount())));

    const QFileInfo programa(archivoPrograma(m_context.CarpetaAplicacion));
    if (!programa.exists())
        return FilingOutcome::failed(sinCambios(
            QStringLiteral("no se encuentra el archivo del programa %1").arg(programa.filePath())));

    // The verification component.
    const QDateTime inicio = m_reloj ? m_reloj() : QDateTime::currentDateTime();
    const QString verificador =
        m_verificador(dashedCuit(m_context.CuitInformante),
                      m_context.SecuenciaActiva + m_context.NroExpedienteActivo + m_context.RgMEPActivo +
                          m_context.NroPresentacion,
                      numeroComoTexto(request.nCantidadR2 + request.nDestinado, m_context.SeparadorDecimal),
                      inicio.toString(QStringLiteral("hhmmss")));
    if (!verificadorValido(verificador))
        return FilingOutcome::failed(sinCambios(
            QStringLiteral("el componente verificador devolvió \"%1\", que no es un número de hasta seis "
                           "dígitos")
                .arg(verificador)));

    const Informante informante{m_context.CuitInformante, m_context.ApynInformante,
                                m_context.MesCierre,      m_context.DomicilioFiscal,
                                m_context.RgMEPActivo,    m_context.SecuenciaActiva};
    CierreDatos cierre;
    cierre.nCantidadR2 = request.nCantidadR2;
    cierre.nDestinado = request.nDestinado;
    cierre.fechaPrograma = programa.lastModified();
    cierre.hoy = Clock::today();
    const Disposicion disposicion = dispongo(read.source, informante, cierre, verificador);
    if (const Disposicion::Registro* registro = fueraDeMedida(disposicion))
        return FilingOutcome::refused(
            QStringLiteral(
                "No se puede generar la solicitud porque un dato del registro %1 no cabe en su campo del "
                "archivo de la presentación.")
                .arg(QString::fromUtf8(registro->tipo) +
                     (registro->ordinal > 0 ? QLatin1Char(' ') + QString::number(registro->ordinal)
                                            : QString())));

    // From here on something is written.
    const QString nombre = nombreArchivo(verificador);
    const QString ruta = QDir(m_context.CarpetaTemporal).filePath(nombre);
    if (QFileInfo::exists(ruta) && !QFile::remove(ruta))
        return FilingOutcome::failed(sinCambios(
            QStringLiteral("no se puede reemplazar el archivo %1 que quedó de una generación anterior")
                .arg(ruta)));

    Transaction transaccion(m_db);
    if (!transaccion.isActive())
        return FilingOutcome::failed(sinCambios(errorBase(m_db)));
    if (const QString error = guardoNumeros(m_db, key, disposicion, verificador); !error.isEmpty())
        return FilingOutcome::failed(sinCambios(error));

    QSaveFile archivo(ruta);
    archivo.setDirectWriteFallback(false);
    if (!archivo.open(QIODevice::WriteOnly))
        return FilingOutcome::failed(
            sinCambios(
                QStringLiteral("no se puede crear el archivo %1: %2").arg(ruta, archivo.errorString())),
            FileErrors::number(archivo));
    const int total = int(disposicion.registros.size());
    int ordinal = 0;
    for (const Disposicion::Registro& registro : disposicion.registros) {
        const QByteArray linea =
            FilingCodec::EnmascaroRegistro(Windows1252::encode(registro.texto)) + kFinDeLinea;
        if (archivo.write(linea) != linea.size())
            return FilingOutcome::failed(sinCambios(QStringLiteral("no se puede escribir el archivo %1: %2")
                                                        .arg(ruta, archivo.errorString())),
                                         FileErrors::number(archivo));
        if (m_progreso)
            m_progreso(++ordinal, total);
    }
    if (!archivo.commit())
        return FilingOutcome::failed(
            sinCambios(
                QStringLiteral("no se puede completar el archivo %1: %2").arg(ruta, archivo.errorString())),
            FileErrors::number(archivo));
    if (!transaccion.commit()) {
        const QString error = errorBase(m_db);
        QFile::remove(ruta);
        return FilingOutcome::failed(sinCambios(error));
    }

    m_context.ArchivoPresentacion = nombre;
    m_context.NroVerificadorActivo = verificador;
    FilingOutcome outcome;
    outcome.fileName = nombre;
    outcome.path = ruta;
    outcome.verificador = verificador;
    outcome.registros = total;
    return outcome;
}
