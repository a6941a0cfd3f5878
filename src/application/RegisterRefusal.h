#pragma once

#include <QString>

// Why the register refused an accept: the message to show (empty when the user declined a question, so
// there is nothing to say) and the control to focus (RegisterFields).
struct RegisterRefusal {
    QString message;
    QString field;
    bool emptyField = false;  // the field is emptied before the message is shown
};
