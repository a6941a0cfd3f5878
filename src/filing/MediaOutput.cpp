#include "filing/MediaOutput.h"

#include "filing/FileErrors.h"
#include "filing/FilingParts.h"
#include "platform/DataFolder.h"
#include "platform/Messages.h"
#include "startup/ContextoTrabajo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

namespace {

const QString kAtencion = QStringLiteral("ATENCION!!!");

// Where a failure of media output comes from, as the generation dialog names it.
Failure fallo(int numero, const QString& descripcion) {
    return Failure{numero, QStringLiteral("la salida a soporte"), descripcion};
}

// A number as the default conversion writes it, with its leading blank.
QString conBlanco(int numero) {
    return QLatin1Char(' ') + QString::number(numero);
}

}  // namespace

MediaOutput::MediaOutput(Messages& messages, const ContextoTrabajo& contexto, Settings settings)
    : m_messages(messages), m_context(contexto), m_settings(std::move(settings)) {}

bool MediaOutput::isDisketteRoute(const QString& carpeta) {
    return carpeta.startsWith(QLatin1Char('A'), Qt::CaseInsensitive);
}

QString MediaOutput::filingFile() const {
    return QDir(m_context.CarpetaTemporal).filePath(m_context.ArchivoPresentacion);
}

int MediaOutput::diskettes() const {
    QFile file(filingFile());
    if (!file.open(QIODevice::ReadOnly) || file.size() <= FilingParts::Capacidad)
        return 1;
    return int(FilingParts::tamaniosPartes(FilingParts::lineas(file.readAll())).size());
}

void MediaOutput::showStatus(const QString& texto) const {
    if (m_status)
        m_status(texto);
}

bool MediaOutput::ask(const QString& texto) const {
    return m_messages.ask({Messages::Icon::None, kAtencion, texto, Messages::Buttons::OkCancel,
                           Messages::Answer::Ok}) == Messages::Answer::Ok;
}

Outcome<MediaOutput::End> MediaOutput::accept(const QString& carpeta, const SummaryData& datos) {
    if (m_context.ArchivoPresentacion.isEmpty() || !QFileInfo(filingFile()).isFile()) {
        m_messages.MuestroError(QStringLiteral("Aún no se ha generado el archivo de la presentación."));
        return End::Stopped;
    }
    const bool disquete = isDisketteRoute(carpeta);
    const int cantidad = disquete ? diskettes() : 1;
    if (cantidad > 1) {
        if (!m_messages.askYesNo(
                QStringLiteral("CONFIRMAR"),
                QStringLiteral("Va necesitar %1 de disquetes para grabar la solicitud. ¿Confirma la "
                               "generación de la solicitud en la unidad seleccionada?")
                    .arg(cantidad)))
            return End::FirstTab;
        showStatus(QStringLiteral("Particionando solicitud ..."));
        const FilingParts::Division division =
            FilingParts::Particiona_Archivo(filingFile(), m_context.CarpetaTemporal, [this] {
                if (m_lineTime)
                    m_lineTime(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
            });
        showStatus({});
        if (!division.error.isEmpty())
            return fallo(division.numeroError, division.error);
        m_parts = division.partes;
        m_control = division.control;
    }
    const Messages::Box impresora{
        Messages::Icon::Warning, QStringLiteral("ATENCION !!!"),
        QStringLiteral(
            "Verifique la impresora este en condiciones, se va a proceder a imprimir el Formulario resúmen."),
        Messages::Buttons::OkCancel, Messages::Answer::Ok};
    if (m_messages.ask(impresora) != Messages::Answer::Ok)
        return End::Stopped;
    if (m_summary)
        m_summary(datos, carpeta, m_status);

    showStatus(QStringLiteral("Copiando solicitud al soporte seleccionado ..."));
    const Outcome<End> resultado = disquete ? copyToDiskettes(cantidad) : copyToFolder(carpeta);
    showStatus({});
    if (!resultado.ok() || resultado.value() != End::Copied)
        return resultado;
    m_messages.MuestroInformacion(QStringLiteral("El proceso finalizó correctamente."));
    removeTemporaryFiles();
    return resultado;
}

Outcome<MediaOutput::End> MediaOutput::copyToDiskettes(int cantidad) {
    const QString unidad = QString::fromLatin1(DisketteDrive) + QLatin1Char('\\');
    const QDir disquete(m_settings.disketteMountPoint);
    CopioArchivo copio(m_messages, m_freeSpace);
    if (cantidad == 1) {
        if (!ask(QStringLiteral("Por favor inserte el 1 de 1 en la unidad ") + unidad) ||
            !disketteMounted() || !copio(filingFile(), disquete.filePath(m_context.ArchivoPresentacion)))
            return End::Stopped;
        return End::Copied;
    }
    for (int i = 1; i <= cantidad; ++i) {
        if (!ask(QStringLiteral("Por favor inserte el disquete ") + conBlanco(i) + QStringLiteral(" de ") +
                 conBlanco(cantidad) + QStringLiteral(" en la unidad ") + unidad) ||
            !disketteMounted())
            return End::Stopped;
        if (i == 1 && !copio(m_control, disquete.filePath(QString::fromLatin1(FilingParts::ArchivoControl))))
            return End::Stopped;
        if (!copio(m_parts.at(i - 1), disquete.filePath(QFileInfo(m_parts.at(i - 1)).fileName())))
            return End::Stopped;
    }
    return End::Copied;
}

// An empty mount-point folder is writable too: the copy would land on the local disk and be reported done. A
// mount point that is not there at all is left to the copy, which calls the drive not ready.
bool MediaOutput::disketteMounted() const {
    const QString montaje = m_settings.disketteMountPoint;
    if (!QFileInfo(montaje).isDir() || m_mounted(montaje))
        return true;
    m_messages.MuestroError(QStringLiteral("Disquete no insertado o defectuoso."));
    return false;
}

Outcome<MediaOutput::End> MediaOutput::copyToFolder(const QString& carpeta) {
    if (!QFileInfo(carpeta).isDir())
        return fallo(FileErrors::NoDisponible,
                     QStringLiteral("No se encuentra la carpeta %1").arg(QDir::toNativeSeparators(carpeta)));
    QFile origen(filingFile());
    if (!origen.open(QIODevice::ReadOnly))
        return fallo(FileErrors::number(origen), FileErrors::describe(origen, filingFile()));
    // Written beside its final name and renamed when complete: a file of that name is replaced only by a
    // whole one.
    const FileErrors::Failure falla =
        FileErrors::write(QDir(carpeta).filePath(m_context.ArchivoPresentacion), origen.readAll());
    if (falla.number != 0)
        return fallo(falla.number, falla.text);
    origen.close();
    QFile::remove(filingFile());
    return End::Copied;
}

void MediaOutput::leave() {
    removeTemporaryFiles();
}

void MediaOutput::removeTemporaryFiles() const {
    if (m_context.ArchivoPresentacion.isEmpty())
        return;
    // The filing file and its parts share the base name; the control file is the split's.
    const QDir temporal(m_context.CarpetaTemporal);
    const QString base = FilingParts::nombreBase(m_context.ArchivoPresentacion);
    for (const QString& nombre : temporal.entryList({base + QLatin1Char('*')}, QDir::Files))
        QFile::remove(temporal.filePath(nombre));
    QFile::remove(temporal.filePath(QString::fromLatin1(FilingParts::ArchivoControl)));
}

namespace {

// A folder as the folder text shows it: ending in its separator.
QString withSeparator(const QString& path) {
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

constexpr int kFolderNameLength = 255;

}  // namespace

QString MediaOutput::offeredFolder(const QString& programFolder) {
    QString folder = DataFolder::of(programFolder) + QLatin1Char('/');
    if (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

int MediaOutput::driveOf(const QList<Drive>& drives, const QString& path) {
    int chosen = -1;
    qsizetype length = -1;
    for (int i = 0; i < drives.size(); ++i) {
        const QString root = withSeparator(drives.at(i).rootPath);
        if (withSeparator(path).startsWith(root) && root.size() > length) {
            chosen = i;
            length = root.size();
        }
    }
    return chosen;
}

Outcome<MediaOutput::DriveChoice> MediaOutput::chooseDrive(const Drive& drive) {
    if (drive.type == DriveType::RamDisk)
        return Refusal{QStringLiteral("Unidad de disco inválida"), QStringLiteral("cmbUnidades2")};
    DriveChoice choice;
    if (!QFileInfo(drive.rootPath).isReadable())
        choice.warning = QStringLiteral("No se puede leer la unidad seleccionada.");
    choice.canCreate = drive.type != DriveType::Removable && drive.type != DriveType::CdRom;
    choice.canBrowse = drive.type != DriveType::CdRom;
    choice.takesOfferedFolder = drive.type == DriveType::CdRom;
    return choice;
}

Outcome<QString> MediaOutput::createFolder(const QString& base, const QString& name) {
    if (name.isEmpty() || name.size() >= kFolderNameLength)
        return Refusal{};
    const QString folder = base + name;
    if (QFileInfo::exists(folder))
        return Refusal{QStringLiteral("Ya existe la carpeta ") + folder, {}};
    if (!QDir().mkdir(folder)) {
        const FileErrors::Failure falla = FileErrors::folderNotMade(folder);
        return Failure{falla.number, QStringLiteral("Carpeta"),
                       falla.text + QLatin1Char('(') + conBlanco(falla.number) + QLatin1Char(')')};
    }
    return folder;
}

QString MediaOutput::formatReport(const FormatResult& result) {
    switch (result.end) {
        case FormatResult::End::Formatted:
            return QStringLiteral("Disquete formateado.");
        case FormatResult::End::Cancelled:
            return QStringLiteral("Formateo cancelado por el usuario.");
        case FormatResult::End::Failed:
            return QStringLiteral("Error desconocido al dar formato ") + QString::number(result.status);
        case FormatResult::End::NotStarted:
            break;
    }
    return QStringLiteral("No se puede dar formato al disquete.");
}
