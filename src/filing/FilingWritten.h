#pragma once

#include "platform/Outcome.h"

#include <QString>

// A filing file written; a generation answers Outcome<FilingWritten>. A refusal comes before anything was
// written; a failure says what failed, with the number of a failure of the file itself as media output
// numbers them (FileErrors), else 0, and leaves no file with the final name and the database as it was.
struct FilingWritten {
    QString fileName;            // "004711F48217G.TXT"
    QString path;                // the file in the temporary folder
    QString verificationNumber;  // as the verification component returned it
    int records = 0;             // lines written
};
