#pragma once

#include <QString>

// A voucher number as the screens show it. A typed number has 8 digits; an imported one is stored with up
// to 20. An imported number is shown as the typed one would be: without the zeros that fill it beyond 8
// digits. A number whose digits go beyond 8 is shown whole.
QString shownVoucherNumber(const QString& stored);
