/*
 * Word-wraps help text: wrapped() fills lines word by word from the indent column, and entry()
 * puts a padded head in front so that the wrapped lines start under the text's first column.
 */
#include "shell/HelpTextLayout.h"

#include <QStringList>

QString HelpTextLayout::wrapped(const QString& text, int indent, int width) {
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString result;
    int column = indent;
    bool lineEmpty = true;
    for (const QString& word : words) {
        // A break comes only once the line already holds a word, so an over-long word still gets a
        // line of its own. With width 10 and indent 4, "abc def" puts abc at column 7; 7+1+3 > 10
        // breaks.
        if (!lineEmpty && column + 1 + word.size() > width) {
            result += QLatin1Char('\n') + QString(indent, QLatin1Char(' '));
            column = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            result += QLatin1Char(' ');
            ++column;
        }
        result += word;
        column += int(word.size());
        lineEmpty = false;
    }
    return result;
}

QString HelpTextLayout::entry(const QString& head, const QString& text, int headWidth) {
    // Two spaces, the head left-aligned in headWidth (negative field width), and two spaces: the
    // column where the text starts.
    const int indent = 2 + headWidth + 2;
    return QStringLiteral("  %1  ").arg(head, -headWidth) + wrapped(text, indent) + QLatin1Char('\n');
}
