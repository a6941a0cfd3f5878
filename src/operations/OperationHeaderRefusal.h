#pragma once

#include <QString>

// A rule that refused an operation: its message, word for word, and the object name of the field to focus.
struct OperationHeaderRefusal {
    QString message;
    QString field;
};
