/*
 * Carries the filing file from the temporary folder to the chosen medium. accept checks that the
 * file exists, splits it when the diskette route needs more than one diskette, confirms the
 * printer and prints the summary form. It then copies either diskette by diskette or whole into a
 * folder. The split's part and control paths stay in members until copyToDiskettes uses them. Only
 * a completed copy shows the closing message and removes the temporary files. The static helpers
 * serve the window's drive and folder choices.
 */
#include "filing/MediaOutput.h"

#include "filing/FileErrors.h"
#include "filing/FilingParts.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/Messages.h"
#include "startup/ContextoTrabajo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kAttention = QStringLiteral("ATENCION!!!");

// Has no control to focus; accept returns it without writing, so the window stays open for another
// try.
Refusal notMounted() {
    return Refusal{QStringLiteral("Disquete no insertado o defectuoso."), {}};
}

// Where a failure of media output comes from, as the generation dialog names it.
Failure mediaFailure(int number, const QString& description) {
    return Failure{number, QStringLiteral("la salida a soporte"), description};
}

// A number as the default conversion writes it, with its leading blank.
QString withBlank(int number) {
    // Example: withBlank(2) gives " 2", so the prompt reads "disquete  2 de  3".
    return QLatin1Char(' ') + QString::number(number);
}

}  // namespace

MediaOutput::MediaOutput(Messages& messages, const ContextoTrabajo& context, Settings settings)
    : m_messages(messages), m_context(context), m_settings(std::move(settings)) {}

// Only the first character is tested: "a:" and "A:\datos" both take the diskette route.
bool MediaOutput::isDisketteRoute(const QString& folder) {
    return folder.startsWith(QLatin1Char('A'), Qt::CaseInsensitive);
}

QString MediaOutput::filingFile() const {
    return QDir(m_context.CarpetaTemporal).filePath(m_context.ArchivoPresentacion);
}

// A file that cannot be opened or fits in FilingParts::Capacity counts as one diskette. Otherwise
// the count is the number of part sizes computed from the file's lines.
int MediaOutput::diskettes() const {
    QFile file(filingFile());
    if (!file.open(QIODevice::ReadOnly) || file.size() <= FilingParts::Capacity)
        return 1;
    return int(FilingParts::partSizes(FilingParts::lines(file.readAll())).size());
}

// Without a status callback, status texts are dropped.
void MediaOutput::showStatus(const QString& text) const {
    if (m_status)
        m_status(text);
}

// OK is the default, and only OK counts as yes.
bool MediaOutput::ask(const QString& text) const {
    return m_messages.ask({Messages::Icon::None, kAttention, text, Messages::Buttons::OkCancel,
                           Messages::Answer::Ok}) == Messages::Answer::Ok;
}

// Order matters: without a file, nothing is asked. Declining the diskette count returns FirstTab
// before anything is printed. The summary form is printed before the copy, and its result never
// stops the copy.
Outcome<MediaOutput::End> MediaOutput::accept(const QString& folder, const SummaryData& summary) {
    if (m_context.ArchivoPresentacion.isEmpty() || !QFileInfo(filingFile()).isFile())
        return Refusal{QStringLiteral("Aún no se ha generado el archivo de la presentación."), {}};
    const bool diskette = isDisketteRoute(folder);
    // The folder route always copies one whole file, so the file is not read to count diskettes.
    const int count = diskette ? diskettes() : 1;
    if (count > 1) {
        if (!m_messages.askYesNo(
                QStringLiteral("CONFIRMAR"),
                QStringLiteral("Va necesitar %1 de disquetes para grabar la solicitud. ¿Confirma la "
                               "generación de la solicitud en la unidad seleccionada?")
                    .arg(count)))
            return End::FirstTab;
        // The LineTime callback, when set, gets the time of day for each line read. The status
        // line is cleared whatever the split answers.
        showStatus(QStringLiteral("Particionando solicitud ..."));
        const Outcome<FilingParts::Split> split =
            FilingParts::Particiona_Archivo(filingFile(), m_context.CarpetaTemporal, [this] {
                if (m_lineTime)
                    m_lineTime(Clock::timeOfDay());
            });
        showStatus({});
        // Keeps the split's number and text but names media output as the failure's origin.
        if (!split.ok())
            return mediaFailure(split.failure().number, split.failure().text);
        // Part i goes on diskette i and the control file on the first; this holds only after the
        // split above.
        m_parts = split->parts;
        m_control = split->control;
    }
    const Messages::Box printerCheck{
        Messages::Icon::Warning, QStringLiteral("ATENCION !!!"),
        QStringLiteral(
            "Verifique la impresora este en condiciones, se va a proceder a imprimir el Formulario resúmen."),
        Messages::Buttons::OkCancel, Messages::Answer::Ok};
    // Cancelling here stops before printing or copying, and the temporary files stay for another
    // try or for leave().
    if (m_messages.ask(printerCheck) != Messages::Answer::Ok)
        return End::Stopped;
    if (m_summary)
        m_summary(summary, folder, m_status);

    showStatus(QStringLiteral("Copiando solicitud al soporte seleccionado ..."));
    const Outcome<End> result = diskette ? copyToDiskettes(count) : copyToFolder(folder);
    showStatus({});
    // A failure, a refusal or a Stopped copy is returned as it came, and the temporary files are
    // kept.
    if (!result.ok() || result.value() != End::Copied)
        return result;
    m_messages.MuestroInformacion(QStringLiteral("El proceso finalizó correctamente."));
    removeTemporaryFiles();
    return result;
}

Outcome<MediaOutput::End> MediaOutput::copyToDiskettes(int count) {
    // The prompt always names A:\; the copy itself goes to the settings' mount point.
    const QString drive = QString::fromLatin1(DisketteDrive) + QLatin1Char('\\');
    const QDir diskette(m_settings.disketteMountPoint);
    CopioArchivo copy(m_messages, m_freeSpace);
    // A single diskette gets the whole file under its own name and no control file. Its prompt
    // reads "1 de 1" without the leading blanks.
    if (count == 1) {
        if (!ask(QStringLiteral("Por favor inserte el 1 de 1 en la unidad ") + drive))
            return End::Stopped;
        if (!disketteMounted())
            return notMounted();
        // A failed copy ends as Stopped, not as a Failure, so the window stays open.
        if (!copy(filingFile(), diskette.filePath(m_context.ArchivoPresentacion)))
            return End::Stopped;
        return End::Copied;
    }
    // Example with count 3: diskette 1 gets the control file and part 1, and diskettes 2 and 3 get
    // parts 2 and 3. A declined prompt, a missing diskette or a failed copy ends the loop, and the
    // diskettes already written stay written.
    for (int i = 1; i <= count; ++i) {
        if (!ask(QStringLiteral("Por favor inserte el disquete ") + withBlank(i) + QStringLiteral(" de ") +
                 withBlank(count) + QStringLiteral(" en la unidad ") + drive))
            return End::Stopped;
        if (!disketteMounted())
            return notMounted();
        if (i == 1 && !copy(m_control, diskette.filePath(QString::fromLatin1(FilingParts::ControlFile))))
            return End::Stopped;
        if (!copy(m_parts.at(i - 1), diskette.filePath(QFileInfo(m_parts.at(i - 1)).fileName())))
            return End::Stopped;
    }
    return End::Copied;
}

// An empty mount-point folder is writable too: the copy would land on the local disk and be reported done. A
// mount point that is not there at all is left to the copy, which calls the drive not ready.
bool MediaOutput::disketteMounted() const {
    const QString mountPoint = m_settings.disketteMountPoint;
    return !QFileInfo(mountPoint).isDir() || m_mounted(mountPoint);
}

Outcome<MediaOutput::End> MediaOutput::copyToFolder(const QString& folder) {
    // A missing destination folder is a Failure numbered FileErrors::Unavailable, shown with
    // native separators.
    if (!QFileInfo(folder).isDir())
        return mediaFailure(
            FileErrors::Unavailable,
            QStringLiteral("No se encuentra la carpeta %1").arg(QDir::toNativeSeparators(folder)));
    QFile source(filingFile());
    if (!source.open(QIODevice::ReadOnly))
        return mediaFailure(FileErrors::number(source), FileErrors::describe(source, filingFile()));
    // Written beside its final name and renamed when complete: a file of that name is replaced only by a
    // whole one.
    const Outcome<> written =
        FileErrors::write(QDir(folder).filePath(m_context.ArchivoPresentacion), source.readAll());
    if (!written.ok())
        return mediaFailure(written.failure().number, written.failure().text);
    // Closed before removal; the source is removed only after the write succeeded, so after a
    // failure it stays in the temporary folder.
    source.close();
    QFile::remove(filingFile());
    return End::Copied;
}

void MediaOutput::leave() {
    removeTemporaryFiles();
}

void MediaOutput::removeTemporaryFiles() const {
    // With an empty name, the pattern would be just "*" and would match every file in the
    // temporary folder, so nothing is removed.
    if (m_context.ArchivoPresentacion.isEmpty())
        return;
    // The filing file and its parts share the base name; the control file is the split's.
    const QDir temporal(m_context.CarpetaTemporal);
    const QString base = FilingParts::baseName(m_context.ArchivoPresentacion);
    for (const QString& name : temporal.entryList({base + QLatin1Char('*')}, QDir::Files))
        QFile::remove(temporal.filePath(name));
    QFile::remove(temporal.filePath(QString::fromLatin1(FilingParts::ControlFile)));
}

namespace {

// A folder as the folder text shows it: ending in its separator.
QString withSeparator(const QString& path) {
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

constexpr int kFolderNameLength = 255;

}  // namespace

// Example: a data folder "/data" becomes "/data/" and then "/data" again. An empty one becomes "/"
// and keeps its separator because its size is 1.
QString MediaOutput::offeredFolder(const QString& programFolder) {
    QString folder = DataFolder::of(programFolder) + QLatin1Char('/');
    if (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

// Both sides get a trailing separator, so root /mnt/a does not match /mnt/ab. Example: with roots
// / and /media/usb, the path /media/usb/f picks /media/usb, whose length of 11 beats 1. The
// comparison is case-sensitive.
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
    // The refusal names cmbUnidades2 so the window can focus that control.
    if (drive.type == DriveType::RamDisk)
        return Refusal{QStringLiteral("Unidad de disco inválida"), QStringLiteral("cmbUnidades2")};
    DriveChoice choice;
    // An unreadable drive is still a valid choice; it only carries a warning.
    if (!QFileInfo(drive.rootPath).isReadable())
        choice.warning = QStringLiteral("No se puede leer la unidad seleccionada.");
    // Example: a removable disk can be browsed but gets no new folders. A CD allows neither and
    // takes the offered folder.
    choice.canCreate = drive.type != DriveType::Removable && drive.type != DriveType::CdRom;
    choice.canBrowse = drive.type != DriveType::CdRom;
    choice.takesOfferedFolder = drive.type == DriveType::CdRom;
    return choice;
}

Outcome<QString> MediaOutput::createFolder(const QString& base, const QString& name) {
    // A bare Refusal gives its caller no text to show. A name of 254 characters passes, one of 255
    // does not.
    if (name.isEmpty() || name.size() >= kFolderNameLength)
        return Refusal{};
    const QString folder = base + name;
    if (QFileInfo::exists(folder))
        return Refusal{QStringLiteral("Ya existe la carpeta ") + folder, {}};
    // The origin becomes Carpeta, and the number is added in parentheses with withBlank's leading
    // blank, as in "text( N)".
    if (!QDir().mkdir(folder)) {
        const Failure failure = FileErrors::folderNotMade(folder);
        return Failure{failure.number, QStringLiteral("Carpeta"),
                       failure.text + QLatin1Char('(') + withBlank(failure.number) + QLatin1Char(')')};
    }
    return folder;
}

// NotStarted falls through to the final text, as does any value outside the enum.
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
