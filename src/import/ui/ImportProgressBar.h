#pragma once

#include <QWidget>

// The import's progress bar, in the platform's style, with the percentage in the middle.
class ImportProgressBar : public QWidget {
    Q_OBJECT
  public:
    explicit ImportProgressBar(QWidget* parent = nullptr);

    int percent() const { return m_percent; }
    void setPercent(int percent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int m_percent = 0;
};
