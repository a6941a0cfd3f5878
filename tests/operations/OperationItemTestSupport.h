#pragma once

#include "storage/ApplicationDatabase.h"
#include "storage/Database.h"
#include "support/Succeeded.h"
#include "support/TempProgramFolder.h"

#include <QString>

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>

// Readable failures for texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace OperationItemTestSupport {

// A case name of a table as a test name: letters and digits, anything else "_".
inline std::string caseName(const char* name) {
    std::string text = name;
    for (char& c : text)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return text;
}

// A fresh application database in the program folder.
inline std::unique_ptr<Database> newApplicationDatabase(const TempProgramFolder& folder) {
    auto opened = ApplicationDatabase::CreoBase(folder.file(QStringLiteral("Ley48217G.MDB")),
                                                folder.settings().databasePassword);
    EXPECT_TRUE(succeeded(opened));
    return opened.ok() ? std::move(opened.value()) : nullptr;
}

}  // namespace OperationItemTestSupport
