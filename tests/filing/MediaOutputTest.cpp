/*
 * Exercises the step that carries the filing file from the temporary folder onto a diskette or
 * into a folder, and the FilingParts helpers it uses to cut a large file into parts. Each test
 * writes a filing file of chosen line lengths, builds a MediaOutput through output(), whose hooks
 * record what is printed, the status lines, the mount checks and where free space is asked, and
 * then calls accept(). The checks cover the message boxes that RecordingMessages kept and answered
 * from the queued answers, the files left in the diskette and temporary folders, and the End or
 * refusal returned. A plain folder set as the mount point plays the diskette.
 */
#include "filing/FileErrors.h"
#include "filing/FilingParts.h"
#include "filing/MediaOutput.h"
#include "startup/ContextoTrabajo.h"
#include "support/PrintQString.h"
#include "support/RecordingMessages.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

namespace {

// The filing file's name; the split tests expect its parts to take its stem with the endings .001,
// .002 and so on.
const QString kArchivo = QStringLiteral("004711F48217G.TXT");

// How accepting ended; nothing for a failure.
std::optional<MediaOutput::End> endOf(const Outcome<MediaOutput::End>& outcome) {
    // Refused and failed outcomes both become nullopt, so a case compares only the End of a
    // success.
    return outcome.ok() ? std::optional(outcome.value()) : std::nullopt;
}
// The printer warning; on both the diskette and the folder routes it comes before the copy.
const QString kImpresora = QStringLiteral(
    "Verifique la impresora este en condiciones, se va a proceder a imprimir el Formulario resúmen.");

class MediaOutputTest : public ::testing::Test {
  protected:
    // carpeta ends in a slash because the folder route's destination is joined straight to the
    // file name, as carpeta + kArchivo shows.
    void SetUp() override {
        temporal = root.filePath(QStringLiteral("temporal"));
        disquete = root.filePath(QStringLiteral("disquete"));
        carpeta = root.filePath(QStringLiteral("destino")) + QLatin1Char('/');
        for (const QString& path : {temporal, disquete, carpeta})
            QDir().mkpath(path);
        contexto.CarpetaTemporal = temporal;
        contexto.ArchivoPresentacion = kArchivo;
        contexto.NroVerificadorActivo = QStringLiteral("004711");
        settings.disketteMountPoint = disquete;
    }

    // The filing file: `lines` lines of `length` bytes each (line end included), then one of `last` bytes.
    QByteArray writeFiling(int lines, int length, int last = 0) {
        // Each line is length - 2 copies of one letter plus CRLF, so writeFiling(1400, 1000) gives
        // exactly 1,400,000 bytes; the letter changes from line to line so misplaced lines would
        // show.
        QByteArray content;
        for (int i = 0; i < lines; ++i)
            content += QByteArray(length - 2, char('a' + i % 26)) + "\r\n";
        if (last > 0)
            content += QByteArray(last - 2, 'z') + "\r\n";
        // Written under kArchivo in the temporary folder named in contexto, replacing any earlier
        // file.
        QFile file(QDir(temporal).filePath(kArchivo));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return content;
    }

    // The hooks capture this and read the fields when they are called, so a case can change
    // mounted or free and then call output().
    MediaOutput output() {
        MediaOutput m(messages, contexto, settings);
        // Records the folder and the item count, and returns true so the copy goes on to its end.
        m.setSummary([this](const SummaryData& datos, const QString& folder, const MediaOutput::Status&) {
            printed << folder;
            printedItems = datos.nCant1;
            return true;
        });
        m.setStatus([this](const QString& text) { statuses << text; });
        // Only the diskette folder, and only while mounted is true, counts as mounted; any other
        // mount point reads as unmounted.
        m.setMounted([this](const QString& montaje) { return montaje == disquete && mounted; });
        // Free space is asked before each file is copied, so the recorded names give the order of
        // the copies.
        m.setFreeSpace([this](const QString& path) {
            copiedTo << QFileInfo(path).fileName();
            return free;
        });
        return m;
    }

    static QByteArray contentOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList filesIn(const QString& folder) const {
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }
    QStringList texts() const {
        QStringList all;
        for (const Messages::Box& box : messages.boxes)
            all << box.text;
        return all;
    }

    TempProgramFolder folder;
    QDir root{folder.hostFolder()};
    QString temporal;
    QString disquete;
    QString carpeta;
    ContextoTrabajo contexto;
    Settings settings = Settings::defaults();
    RecordingMessages messages;
    bool mounted = true;  // a diskette at the mount point
    QStringList printed;
    double printedItems = 0;
    QStringList statuses;
    QStringList copiedTo;
    qint64 free = 10'000'000;
    // The first figure is the item count the summary hook records as printedItems.
    SummaryData datos{12,
                      0,
                      0,
                      100,
                      50,
                      150,
                      QStringLiteral("20-12345678-6"),
                      QStringLiteral("PEREZ JUAN"),
                      QStringLiteral("PRESIDENTE"),
                      QStringLiteral("CUIT")};
};

// 1400 lines of 1000 bytes fill FilingParts::Capacity exactly, so nothing is split and no
// confirmation is asked: the boxes are the printer warning, one insert prompt and the closing
// message.
TEST_F(MediaOutputTest, AFileOfExactlyTheCapacityGoesWholeToOneDiskette) {
    const QByteArray content = writeFiling(1400, 1000);
    ASSERT_EQ(content.size(), FilingParts::Capacity);
    MediaOutput m = output();
    EXPECT_EQ(m.diskettes(), 1);
    EXPECT_EQ(endOf(m.accept(QStringLiteral("A:"), datos)), MediaOutput::End::Copied);
    EXPECT_EQ(texts(),
              (QStringList{kImpresora, QStringLiteral("Por favor inserte el 1 de 1 en la unidad A:\\"),
                           QStringLiteral("El proceso finalizó correctamente.")}));
    EXPECT_EQ(messages.boxes.at(1).caption, QStringLiteral("ATENCION!!!"));
    EXPECT_EQ(contentOf(QDir(disquete).filePath(kArchivo)), content);
    EXPECT_EQ(filesIn(disquete), QStringList{kArchivo});
    // Once copied, the filing file is gone from the temporary folder.
    EXPECT_TRUE(filesIn(temporal).isEmpty()) << "the filing file is removed once copied";
    EXPECT_EQ(printed, QStringList{QStringLiteral("A:")});
    EXPECT_EQ(printedItems, 12);
    // The empty string is the status line being cleared after the copy.
    EXPECT_EQ(statuses,
              (QStringList{QStringLiteral("Copiando solicitud al soporte seleccionado ..."), QString()}));
}

// 1399 lines of 1000 plus one of 1001 make 1,400,001 bytes; parts hold whole lines, so part 1
// takes 1,399,000 bytes (the last line would bring it to 1,400,001) and part 2 the final 1001.
TEST_F(MediaOutputTest, OneByteMoreIsSplitInTwoPartsWithTheControlFileOnTheFirstDiskette) {
    const QByteArray content = writeFiling(1399, 1000, 1001);
    ASSERT_EQ(content.size(), FilingParts::Capacity + 1);
    MediaOutput m = output();
    EXPECT_EQ(m.diskettes(), 2);
    // The drive is typed in lower case, yet the prompts name it A:\.
    EXPECT_EQ(endOf(m.accept(QStringLiteral("a:"), datos)), MediaOutput::End::Copied);
    EXPECT_EQ(
        texts(),
        (QStringList{QStringLiteral("Va necesitar 2 de disquetes para grabar la solicitud. ¿Confirma la "
                                    "generación de la solicitud en la unidad seleccionada?"),
                     kImpresora, QStringLiteral("Por favor inserte el disquete  1 de  2 en la unidad A:\\"),
                     QStringLiteral("Por favor inserte el disquete  2 de  2 en la unidad A:\\"),
                     QStringLiteral("El proceso finalizó correctamente.")}));
    EXPECT_EQ(messages.boxes.at(0).caption, QStringLiteral("CONFIRMAR"));
    // The control file is copied first, so it lands on the first diskette before part 1.
    EXPECT_EQ(copiedTo, (QStringList{QStringLiteral("CONTROL.DAT"), QStringLiteral("004711F48217G.001"),
                                     QStringLiteral("004711F48217G.002")}));
    // The control file holds the number of parts as four digits and CRLF.
    EXPECT_EQ(contentOf(QDir(disquete).filePath(QStringLiteral("CONTROL.DAT"))), QByteArray("0002\r\n"));
    EXPECT_EQ(contentOf(QDir(disquete).filePath(QStringLiteral("004711F48217G.001"))), content.left(1399000));
    EXPECT_EQ(contentOf(QDir(disquete).filePath(QStringLiteral("004711F48217G.002"))), content.mid(1399000));
    EXPECT_TRUE(filesIn(temporal).isEmpty()) << filesIn(temporal).join(QLatin1Char(' ')).toStdString();
}

// While the file is split onto diskettes each line read tells its time; a file that fits one diskette is not
// split and tells none.
TEST_F(MediaOutputTest, SplittingTellsTheTimeOfEachLineRead) {
    const QRegularExpression clock(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    // Split: 1399 + 1 lines read give 1400 times; a file of exactly the capacity is not split and
    // gives none.
    for (const auto& [lines, last, told] : {std::tuple{1399, 1001, 1400}, std::tuple{1400, 0, 0}}) {
        SCOPED_TRACE(lines);
        writeFiling(lines, 1000, last);
        MediaOutput m = output();
        QStringList times;
        m.setLineTime([&times](const QString& time) { times << time; });
        // The split runs before the printer warning, so cancelling there still reads every line.
        messages.answers << Messages::Answer::Yes << Messages::Answer::Cancel;  // the diskettes; the printer
        m.accept(QStringLiteral("A:"), datos);
        // Leftover answers are cleared so the next case does not take them.
        messages.answers.clear();
        ASSERT_EQ(times.size(), told);
        for (const QString& time : times)
            ASSERT_TRUE(clock.match(time).hasMatch()) << time.toStdString();
    }
}

// Capacity / 319 rounds down to 4388 lines, 1,399,772 bytes, per part; two parts hold 8776 lines
// and the last line needs a third.
TEST_F(MediaOutputTest, PartsHoldWholeLinesWithinTheCapacityAndTheirCountIsTheNumberOfDiskettes) {
    // 8,777 lines of 319 bytes: 2,799,863 bytes, yet whole lines need three diskettes.
    const QByteArray content = writeFiling(8777, 319);
    const QList<qint64> parts = FilingParts::partSizes(FilingParts::lines(content));
    ASSERT_EQ(parts.size(), 3);
    for (qint64 size : parts) {
        EXPECT_LE(size, FilingParts::Capacity);
        // A size that divides by 319 means no line was cut across parts.
        EXPECT_EQ(size % 319, 0);
    }
    EXPECT_EQ(output().diskettes(), 3);
    // Particiona_Archivo writes the parts and the control file into the given folder.
    const Outcome<FilingParts::Split> division =
        FilingParts::Particiona_Archivo(QDir(temporal).filePath(kArchivo), temporal);
    ASSERT_TRUE(division.ok()) << division.message().toStdString();
    EXPECT_EQ(division->parts.size(), 3);
    EXPECT_EQ(contentOf(division->control), QByteArray("0003\r\n"));
    QByteArray joined;
    for (const QString& part : division->parts)
        joined += contentOf(part);
    // The parts read in order give back the original file byte for byte.
    EXPECT_EQ(joined, content);
}

TEST_F(MediaOutputTest, ASplitThatCannotReadOrWriteNamesTheFileAndTheNumberShown) {
    writeFiling(10, 1000);
    const QString missing = root.filePath(QStringLiteral("no-existe"));
    struct Case {
        const char* what;
        QString file;
        QString folder;
        int number;
        QString origin;
    };
    // A missing filing file fails as AccessFailure naming that file; a missing parts folder fails
    // as Unavailable naming the first part it tried to write.
    const Case cases[] = {
        {"the filing file cannot be read", QDir(temporal).filePath(QStringLiteral("otro.TXT")), temporal,
         FileErrors::AccessFailure, QDir(temporal).filePath(QStringLiteral("otro.TXT"))},
        {"the folder of the parts is not there", QDir(temporal).filePath(kArchivo), missing,
         FileErrors::Unavailable, QDir(missing).filePath(FilingParts::partName(kArchivo, 1))},
    };
    for (const Case& c : cases) {
        const Outcome<FilingParts::Split> split = FilingParts::Particiona_Archivo(c.file, c.folder);
        ASSERT_TRUE(split.failed()) << c.what;
        EXPECT_EQ(split.failure().number, c.number) << c.what;
        EXPECT_EQ(split.failure().origin, c.origin) << c.what;
        // The message shows the path with the platform's separators.
        EXPECT_TRUE(split.message().contains(QDir::toNativeSeparators(c.origin))) << c.what;
    }
}

// Each case writes a file, queues the answers to the boxes in order, sets the free space and the
// mount state, and checks the end, the files left behind and the last message.
TEST_F(MediaOutputTest, StopsWhereTheUserOrTheDisketteSaysSo) {
    struct Case {
        const char* what;
        int lines;
        QList<Messages::Answer> answers;
        qint64 free;
        std::optional<MediaOutput::End> end;  // none for a refusal
        QStringList leftInTemporal;
        const char* lastMessage;
        bool mounted = true;
    };
    const QStringList all = {QStringLiteral("004711F48217G.001"), QStringLiteral("004711F48217G.002"),
                             kArchivo, QStringLiteral("CONTROL.DAT")};
    // 1401 lines make 1,401,000 bytes, over the capacity, so these cases first ask to confirm two
    // diskettes; 10 lines make 10,000 bytes against 10 bytes free; the unmounted cases end in a
    // refusal.
    const Case cases[] = {
        {"declining the number of diskettes",
         1401,
         {Messages::Answer::No},
         10'000'000,
         MediaOutput::End::FirstTab,
         {kArchivo},
         nullptr},
        {"cancelling the printer warning",
         1401,
         {Messages::Answer::Yes, Messages::Answer::Cancel},
         10'000'000,
         MediaOutput::End::Stopped,
         all,
         nullptr},
        {"cancelling a diskette",
         1401,
         {Messages::Answer::Yes, Messages::Answer::Ok, Messages::Answer::Cancel},
         10'000'000,
         MediaOutput::End::Stopped,
         all,
         nullptr},
        {"a full diskette",
         10,
         {Messages::Answer::Ok, Messages::Answer::Ok},
         10,
         MediaOutput::End::Stopped,
         {kArchivo},
         "No hay espacio suficiente."},
        // The empty mount-point folder must not take the copy onto the local disk.
        {"no diskette mounted",
         10,
         {Messages::Answer::Ok, Messages::Answer::Ok},
         10'000'000,
         std::nullopt,
         {kArchivo},
         "Disquete no insertado o defectuoso.",
         false},
        {"no diskette mounted, split file",
         1401,
         {Messages::Answer::Yes, Messages::Answer::Ok, Messages::Answer::Ok},
         10'000'000,
         std::nullopt,
         all,
         "Disquete no insertado o defectuoso.",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Files of either folder are removed from both, so each case starts with only its own
        // filing file.
        for (const QString& name : filesIn(temporal) + filesIn(disquete)) {
            QFile::remove(QDir(temporal).filePath(name));
            QFile::remove(QDir(disquete).filePath(name));
        }
        writeFiling(c.lines, 1000);
        messages.boxes.clear();
        messages.answers.clear();
        for (Messages::Answer answer : c.answers)
            messages.answers.enqueue(answer);
        free = c.free;
        mounted = c.mounted;
        printed.clear();
        statuses.clear();
        // A fresh MediaOutput per case, built after free and mounted are set.
        const Outcome<MediaOutput::End> outcome = output().accept(QStringLiteral("A:"), datos);
        EXPECT_EQ(endOf(outcome), c.end);
        EXPECT_EQ(filesIn(temporal), c.leftInTemporal);
        EXPECT_TRUE(filesIn(disquete).isEmpty());
        // A refusal is its caller's to show; the copy tells its own troubles as they come.
        if (outcome.refused()) {
            EXPECT_EQ(outcome.message(), QString::fromUtf8(c.lastMessage));
            // The refusal's text was not shown by the copy itself.
            EXPECT_NE(messages.lastMessage(), outcome.message());
        } else if (c.lastMessage) {
            EXPECT_EQ(messages.lastMessage(), QString::fromUtf8(c.lastMessage));
        }
        // A case stopped before copying may never set a status.
        EXPECT_TRUE(statuses.isEmpty() || statuses.last().isEmpty()) << "the status line is cleared";
    }
}

// 3000 lines make 3,000,000 bytes, more than two diskettes' worth, yet the folder route copies the
// file whole with no confirmation or insert prompts.
TEST_F(MediaOutputTest, TheFolderRouteCopiesTheWholeFileWithoutDiskettePrompts) {
    const QByteArray content = writeFiling(3000, 1000);
    QFile old(carpeta + kArchivo);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("anterior");
    old.close();
    EXPECT_EQ(endOf(output().accept(carpeta, datos)), MediaOutput::End::Copied);
    EXPECT_EQ(texts(), (QStringList{kImpresora, QStringLiteral("El proceso finalizó correctamente.")}));
    EXPECT_EQ(contentOf(carpeta + kArchivo), content) << "a file of that name is replaced";
    EXPECT_TRUE(filesIn(temporal).isEmpty());
    EXPECT_EQ(printed, QStringList{carpeta});
}

// Three things that can be missing: the filing file, the destination folder and the mount-point
// folder.
TEST_F(MediaOutputTest, ReportsWhatIsMissing) {
    MediaOutput m = output();
    const Outcome<MediaOutput::End> noFile = m.accept(carpeta, datos);
    ASSERT_TRUE(noFile.refused());
    EXPECT_EQ(noFile.message(), QStringLiteral("Aún no se ha generado el archivo de la presentación."));
    EXPECT_TRUE(messages.boxes.isEmpty());

    writeFiling(10, 1000);
    // A destination folder that is not there fails with number 52 rather than being refused.
    const Outcome<MediaOutput::End> noFolder = m.accept(root.filePath(QStringLiteral("no-existe/")), datos);
    ASSERT_TRUE(noFolder.failed());
    EXPECT_EQ(noFolder.failure().number, 52);

    // Here the mount-point folder itself is absent, which stops with "not ready" and keeps the
    // filing file, unlike an existing but unmounted folder, which is refused.
    settings.disketteMountPoint = root.filePath(QStringLiteral("sin-disquete"));
    EXPECT_EQ(endOf(output().accept(QStringLiteral("A:"), datos)), MediaOutput::End::Stopped);
    EXPECT_EQ(messages.lastMessage(), QStringLiteral("La unidad no se encuentra lista."));
    EXPECT_EQ(filesIn(temporal), QStringList{kArchivo});
}

TEST_F(MediaOutputTest, LeavingRemovesTheFileItsPartsAndTheControlFile) {
    writeFiling(1401, 1000);
    // Splitting leaves the parts and CONTROL.DAT beside the filing file; otro.txt is a file that
    // leave() must not remove.
    FilingParts::Particiona_Archivo(QDir(temporal).filePath(kArchivo), temporal);
    QFile other(QDir(temporal).filePath(QStringLiteral("otro.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    output().leave();
    EXPECT_EQ(filesIn(temporal), QStringList{QStringLiteral("otro.txt")});
}

// The folder route's choice of a destination: which drive holds a folder, what each kind of drive allows, and
// making a folder.
TEST_F(MediaOutputTest, TheFolderRouteChoosesADriveAndMakesFolders) {
    // Mount points that share a prefix: /media/u and /media/usb.
    const QList<Drive> drives = {
        {QStringLiteral("/"), QStringLiteral("/"), DriveType::Fixed},
        {QStringLiteral("/media/u"), QStringLiteral("/media/u"), DriveType::Removable},
        {QStringLiteral("/media/usb"), QStringLiteral("/media/usb"), DriveType::Removable}};
    // The longest mount point that matches at a folder boundary wins: /media/usb/datos is on drive
    // 2, not 1.
    EXPECT_EQ(MediaOutput::driveOf(drives, QStringLiteral("/media/usb/datos")), 2);
    EXPECT_EQ(MediaOutput::driveOf(drives, QStringLiteral("/media/usb")), 2);
    // /media/u2 only shares letters with /media/u, so it falls back to / at index 0.
    EXPECT_EQ(MediaOutput::driveOf(drives, QStringLiteral("/media/u2")), 0);
    // With no drives, -1.
    EXPECT_EQ(MediaOutput::driveOf({}, QStringLiteral("/home")), -1);

    struct Case {
        DriveType type;
        bool refused, canCreate, canBrowse, takesOfferedFolder;
    };
    // Per drive type: whether it is refused, and whether the folder can be created, browsed, or is
    // taken from the offered folder.
    const Case cases[] = {
        {DriveType::Fixed, false, true, true, false},      {DriveType::Network, false, true, true, false},
        {DriveType::Removable, false, false, true, false}, {DriveType::CdRom, false, false, false, true},
        {DriveType::RamDisk, true, false, false, false},
    };
    for (const Case& c : cases) {
        // The drive's name is left empty.
        const Outcome<MediaOutput::DriveChoice> choice = MediaOutput::chooseDrive({{}, root.path(), c.type});
        ASSERT_EQ(choice.refused(), c.refused) << int(c.type);
        if (c.refused) {
            EXPECT_EQ(choice.message(), QStringLiteral("Unidad de disco inválida"));
            continue;
        }
        EXPECT_EQ(choice->warning, QString()) << int(c.type);
        EXPECT_EQ(choice->canCreate, c.canCreate) << int(c.type);
        EXPECT_EQ(choice->canBrowse, c.canBrowse) << int(c.type);
        EXPECT_EQ(choice->takesOfferedFolder, c.takesOfferedFolder) << int(c.type);
    }
    // A drive whose folder is gone is still chosen, with a warning.
    const Outcome<MediaOutput::DriveChoice> gone =
        MediaOutput::chooseDrive({{}, root.filePath(QStringLiteral("gone")), DriveType::Fixed});
    ASSERT_TRUE(gone.ok());
    EXPECT_EQ(gone->warning, QStringLiteral("No se puede leer la unidad seleccionada."));

    // The new folder's path is the parent text joined with the name.
    const Outcome<QString> made = MediaOutput::createFolder(carpeta, QStringLiteral("nueva"));
    ASSERT_TRUE(made.ok()) << made.message().toStdString();
    EXPECT_EQ(made.value(), carpeta + QStringLiteral("nueva"));
    EXPECT_TRUE(QFileInfo(made.value()).isDir());
    const Outcome<QString> again = MediaOutput::createFolder(carpeta, QStringLiteral("nueva"));
    ASSERT_TRUE(again.refused());
    EXPECT_EQ(again.message(), QStringLiteral("Ya existe la carpeta ") + carpeta + QStringLiteral("nueva"));
    // An empty name and one of 255 characters are refused with no message.
    for (const QString& name : {QString(), QString(255, QLatin1Char('n'))}) {
        const Outcome<QString> ignored = MediaOutput::createFolder(carpeta, name);
        EXPECT_TRUE(ignored.refused()) << name.size();
        EXPECT_EQ(ignored.message(), QString()) << name.size();
    }
    // A parent folder that is not there fails.
    const Outcome<QString> nowhere =
        MediaOutput::createFolder(carpeta + QStringLiteral("falta/"), QStringLiteral("x"));
    ASSERT_TRUE(nowhere.failed());
    // The error's description, then its number in brackets.
    EXPECT_EQ(nowhere.message(), QStringLiteral("No se encuentra la carpeta( 52)"));
    EXPECT_EQ(nowhere.failure().number, 52);
}

}  // namespace
