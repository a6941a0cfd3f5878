#pragma once

#include <QDialog>

class QTimer;

// The closing notice: shown modally while the program closes; a 100 ms timer closes it after 15 ticks.
class FrmSalida : public QDialog {
    Q_OBJECT
  public:
    static constexpr int CounterStep = 10;
    static constexpr int CounterEnd = 150;

    explicit FrmSalida(QWidget* parent = nullptr);

    // One timer tick.
    void tick();

    int counter() const { return m_counter; }
    QTimer* timer() const { return m_timer; }

  private:
    QTimer* m_timer = nullptr;
    int m_counter = 0;
};
