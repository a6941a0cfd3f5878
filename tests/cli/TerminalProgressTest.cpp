#include "cli/TerminalProgress.h"

#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// On a terminal the first line shows at once, lines in quick succession are skipped but the end of a reading
// is not, a shorter line covers a longer one, and the line is ended once; elsewhere nothing is printed.
TEST(TerminalProgressTest, OneLineRewrittenOnATerminalOnly) {
    struct Case {
        const char* name;
        bool terminal;
        QString expected;
    };
    const QList<Case> cases = {
        {"terminal", true,
         QStringLiteral("\rVerificando el Nº de registro: 1 (33%)"
                        "\rTotal de registro leídos: 3 (100%)    "
                        "\n")},
        {"log or pipe", false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString printed;
        {
            QTextStream err(&printed);
            // An interval of an hour: the second line always comes too soon.
            TerminalProgress progress(err, c.terminal, 3600 * 1000);
            progress.show(QStringLiteral("Verificando el Nº de registro: 1"), 33);
            progress.show(QStringLiteral("Verificando el Nº de registro: 2"), 66);
            progress.show(QStringLiteral("Total de registro leídos: 3"), 100);
            progress.finish();
            progress.finish();
        }
        EXPECT_EQ(printed, c.expected);
    }
}

}  // namespace
