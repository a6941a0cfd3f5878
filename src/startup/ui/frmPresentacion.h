#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QTimer;

// The splash screen: a fixed frameless dialog whose "Cargando contribuyente ..." label slides to the left
// while a 100 ms timer counts to 300; then it closes and opens the main window.
class frmPresentacion : public QDialog {
    Q_OBJECT
  public:
    static constexpr int TwipsPerPixel = 15;
    static constexpr int LabelStartTwips = 4680;
    static constexpr int LabelStopTwips = 2400;  // the label moves while it is further right than this
    static constexpr int LabelStepTwips = 100;
    static constexpr int CounterStep = 10;
    static constexpr int CounterEnd = 300;

    // abroMenu opens the main window.
    explicit frmPresentacion(std::function<void()> abroMenu, QWidget* parent = nullptr);

    // One timer tick.
    void tick();

    int counter() const { return m_counter; }
    int labelLeftTwips() const { return m_labelLeftTwips; }
    QTimer* timer() const { return m_timer; }

  public slots:
    // Only the timer closes the splash screen.
    void reject() override {}

  private:
    void placeLabel();

    std::function<void()> m_abroMenu;
    QLabel* m_cargando = nullptr;
    QTimer* m_timer = nullptr;
    int m_counter = 0;
    int m_labelLeftTwips = LabelStartTwips;
};
