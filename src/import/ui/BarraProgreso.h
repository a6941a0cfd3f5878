#pragma once

#include <QWidget>

// The import's progress bar: the percentage in bold in the middle and a box filled from the left edge to the
// percentage with an inverting pen, so that the text reads on both sides of the fill.
class BarraProgreso : public QWidget {
    Q_OBJECT
  public:
    explicit BarraProgreso(QWidget* parent = nullptr);

    int percent() const { return m_percent; }
    void setPercent(int percent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int m_percent = 0;
};
