#pragma once

#include "operations/ui/OperationHeaderScreen.h"

// The import dispatches of the active application: the 16-character dispatch number typed in five blocks
// (the focus moves on by itself when a block is full), date, country CUIT and name, total.
class FrmDespaCab : public OperationHeaderScreen {
    Q_OBJECT
  public:
    FrmDespaCab(Messages& messages, ContextoTrabajo& contexto, const Settings& settings,
                QWidget* parent = nullptr);

  protected:
    void buildFields(QGridLayout& layout) override;
    OperationHeaderEntry gather() const override;
    void writeBack(const OperationHeaderRules::Checked&) override {}
    void copyRow(const OperationHeader& row) override;

  private:
    bool refusesEnye(QEvent* event);

    QLineEdit* m_anio = nullptr;
    QLineEdit* m_aduana = nullptr;
    QLineEdit* m_destinacion = nullptr;
    QLineEdit* m_registro = nullptr;
    QLineEdit* m_verificador = nullptr;
    DateBox* m_fecha = nullptr;
    CuitBox* m_cuit = nullptr;
    QLineEdit* m_denominacion = nullptr;
    QLineEdit* m_total = nullptr;
};
