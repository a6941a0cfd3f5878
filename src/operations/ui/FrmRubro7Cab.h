#pragma once

#include "operations/ui/OperationHeaderScreen.h"

class QComboBox;

// The purchase vouchers of the active application: type (code field and list following each other), date,
// point of sale and number, issuer CUIT and name, total. Subtracting types are stored negative.
class FrmRubro7Cab : public OperationHeaderScreen {
    Q_OBJECT
  public:
    FrmRubro7Cab(Messages& messages, ContextoTrabajo& contexto, const Settings& settings,
                 QWidget* parent = nullptr);

  protected:
    void buildFields(QGridLayout& layout) override;
    OperationHeaderEntry gather() const override;
    void writeBack(const OperationHeaderRules::Checked& checked) override;
    void copyRow(const OperationHeader& row) override;
    void editingStarts(Mode mode) override;

  private:
    void typeFollowsCode();
    void codeFollowsType();

    QLineEdit* m_codigo = nullptr;
    QComboBox* m_tipo = nullptr;
    DateBox* m_fecha = nullptr;
    QLineEdit* m_puntoVenta = nullptr;
    QLineEdit* m_numero = nullptr;
    CuitBox* m_cuit = nullptr;
    QLineEdit* m_denominacion = nullptr;
    QLineEdit* m_total = nullptr;
};
