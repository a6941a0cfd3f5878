#pragma once

#include "operations/ui/OperationHeaderScreen.h"

// The service-import deposits of the active application: deposit number, date and total. The taxpayer is
// the issuer.
class FrmServCab : public OperationHeaderScreen {
    Q_OBJECT
  public:
    FrmServCab(Messages& messages, ContextoTrabajo& contexto, const Settings& settings,
               QWidget* parent = nullptr);

  protected:
    void buildFields(QGridLayout& layout) override;
    OperationHeaderEntry gather() const override;
    void writeBack(const OperationHeaderRules::Checked& checked) override;
    void copyRow(const OperationHeader& row) override;

  private:
    QLineEdit* m_numero = nullptr;
    DateBox* m_fecha = nullptr;
    QLineEdit* m_total = nullptr;
};
