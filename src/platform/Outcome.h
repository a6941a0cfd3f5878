#pragma once

#include <QString>

#include <utility>
#include <variant>

// What a service gives back at its boundary: its value, a refusal or a failure. A refusal is a rule of the
// program saying no before anything changed: the sentence for the user and the entry field that takes the
// focus (its object name; empty when no field is to blame). A failure is something the program could not do:
// the system's error number (0 when the text alone tells it), its origin and its description. The origin is
// the file or the table the failure concerns (a path, or a table's name such as "Cabecera"); empty when it
// concerns neither. A service shows neither: its caller shows what it answers.

struct Refusal {
    QString message;
    QString field;
};

struct Failure {
    int number = 0;
    QString origin;
    QString text;
};

// Outcome<> carries no value: success is simply the absence of a refusal and of a failure.
struct Done {};

template <typename T = Done>
class Outcome {
  public:
    Outcome() requires std::is_default_constructible_v<T> : m_state(T{}) {}
    Outcome(T value) : m_state(std::move(value)) {}
    Outcome(Refusal refusal) : m_state(std::move(refusal)) {}
    Outcome(Failure failure) : m_state(std::move(failure)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    bool refused() const { return std::holds_alternative<Refusal>(m_state); }
    bool failed() const { return std::holds_alternative<Failure>(m_state); }

    const T& value() const { return std::get<T>(m_state); }
    T& value() { return std::get<T>(m_state); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }
    const Refusal& refusal() const { return std::get<Refusal>(m_state); }
    const Failure& failure() const { return std::get<Failure>(m_state); }

    // The refusal or the failure of an outcome that is not a success, passed on as the outcome of a caller
    // that answers another value.
    template <typename U>
    Outcome<U> passOn() const {
        if (refused())
            return refusal();
        return failure();
    }

    // The sentence the user reads when the outcome is not a success: the refusal's message or the failure's
    // text.
    QString message() const {
        if (refused())
            return refusal().message;
        return failed() ? failure().text : QString();
    }

  private:
    std::variant<T, Refusal, Failure> m_state;
};
