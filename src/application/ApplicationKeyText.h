#pragma once

#include <QString>

#include <optional>

// The text form of an application's file number and resolution that the batch tool takes: plain
// ("S0100001232020:00122020") or with the usual separators ("S01-0000123-2020:0012/2020").
struct ApplicationKeyText {
    QString NroExpediente;  // 14 characters: "S01", 7 digits, 4-digit year
    QString RgMEP;          // 8 digits: resolution number and year

    // The stored form of the text, or nothing when it is neither form. In the separated form the second block
    // and the resolution number may omit their leading zeros ("S01-123-2020:12/2020").
    static std::optional<ApplicationKeyText> parse(const QString& text);

    // "S01-0000123-2020:0012/2020".
    QString display() const;

    // What the batch tool says of a text that is not an application key.
    static QString notAKey(const QString& text);
};
