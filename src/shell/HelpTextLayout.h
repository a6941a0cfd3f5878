#pragma once

#include <QString>

// The command-line tools' help pages, in lines of at most Width characters.
namespace HelpTextLayout {
constexpr int Width = 100;

// The text broken at spaces into lines of at most `width` characters; every line but the first starts with
// `indent` spaces (the first is placed by the caller). A word longer than a line keeps its own line.
QString wrapped(const QString& text, int indent = 0, int width = Width);

// "  HEAD  text" with the text wrapped and its later lines aligned under its first.
QString entry(const QString& head, const QString& text, int headWidth);
}  // namespace HelpTextLayout
