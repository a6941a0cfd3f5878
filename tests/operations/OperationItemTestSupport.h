#pragma once

#include "support/PrintQString.h"

#include <QString>

#include <cctype>
#include <ostream>
#include <string>

namespace OperationItemTestSupport {

// A case name of a table as a test name: letters and digits, anything else "_".
inline std::string caseName(const char* name) {
    std::string text = name;
    for (char& c : text)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return text;
}

}  // namespace OperationItemTestSupport
