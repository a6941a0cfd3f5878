// Fuzzes the check a restore makes of a copy before it takes it: whatever the file holds, the check answers
// with the copy's contents or a failure, and never crashes.
//
// The first byte chooses the file. With its low bit set the rest of the input is the whole file (a foreign
// or damaged one). Otherwise the file is a valid copy made once at the start, encrypted with a raw key (which
// skips the slow derivation of a password's key, so that an execution takes milliseconds, not a second): the
// rest of the input is a list of changes, four bytes each, three for a position in the file and one for the
// byte written there; with the third bit set the file is also cut where the last change points.

#include "storage/ApplicationDatabase.h"
#include "storage/Backup.h"
#include "storage/Database.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const QString kRawKey = QStringLiteral("x'2DD29CA851E7B56E4697B0E1F08507293D761A05CE4D1B628663F411A8086D99'");
const QString kVersion = QStringLiteral("0100000");

struct Copies {
    QTemporaryDir folder;
    QByteArray encrypted;
    QString file;
};

[[noreturn]] void stop(const QString& why) {
    std::fprintf(stderr, "No se pudo preparar la copia válida: %s\n", qPrintable(why));
    std::abort();
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        stop(file.errorString());
    return file.readAll();
}

// A copy as a backup writes it, with one application, under the raw key.
QByteArray validCopy(const QString& encrypted) {
    Outcome<std::unique_ptr<Database>> created = ApplicationDatabase::CreoBase(encrypted, kRawKey);
    if (!created.ok())
        stop(created.message());
    Database& db = *created.value();
    if (!db.run(QStringLiteral("INSERT INTO verDB_EXE (version) VALUES (?1)"), {kVersion}))
        stop(db.lastError());
    db.run(QStringLiteral("INSERT INTO Cabecera (CUIT, NroExpediente, RgMEP) VALUES (?1, ?2, ?3)"),
           {20123456786.0, QStringLiteral("S0100001232020"), QStringLiteral("00122020")});
    created.value().reset();
    // Undamaged, it passes the check: the damage is what the fuzzer brings.
    if (const Outcome<Backup::Contents> checked = Backup::check(encrypted, kRawKey, kVersion); !checked.ok())
        stop(checked.message());
    return bytesOf(encrypted);
}

Copies& copies() {
    static Copies made = [] {
        Copies c;
        c.encrypted = validCopy(c.folder.filePath(QStringLiteral("valida.bak")));
        c.file = c.folder.filePath(QStringLiteral("copia.bak"));
        return c;
    }();
    return made;
}

QByteArray damaged(QByteArray file, const uint8_t* changes, size_t size, bool cut) {
    if (file.isEmpty())
        return file;
    qsizetype last = file.size();
    for (size_t at = 0; at + 4 <= size; at += 4) {
        last = qsizetype((size_t(changes[at]) << 16 | size_t(changes[at + 1]) << 8 | changes[at + 2]) %
                         size_t(file.size()));
        file[last] = char(changes[at + 3]);
    }
    if (cut)
        file.truncate(last);
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    Copies& made = copies();
    const QByteArray bytes = data[0] & 1
                                 ? QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1))
                                 : damaged(made.encrypted, data + 1, size - 1, data[0] & 4);
    {
        QFile file(made.file);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            std::abort();
    }
    const Outcome<Backup::Contents> checked = Backup::check(made.file, kRawKey, kVersion);
    if (checked.refused())
        std::abort();  // a check answers with the contents or a failure, never a refusal
    return 0;
}
