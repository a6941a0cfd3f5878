#pragma once

#include <QMainWindow>

class QMdiArea;

// The program's frame window: a multiple-document area on a teal background.
class frm_MenuPrincipal : public QMainWindow {
    Q_OBJECT
  public:
    explicit frm_MenuPrincipal(QWidget* parent = nullptr);

    QMdiArea* area() const { return m_area; }

  private:
    QMdiArea* m_area = nullptr;
};
