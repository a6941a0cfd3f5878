#include "filing/GenerationResponsible.h"

#include "filing/GenerationFigures.h"
#include "filing/GenerationResponsibleStore.h"
#include "shell/TextRules.h"
#include "startup/StartupRules.h"

#include <QList>

#include <functional>

namespace {

using Box = TypedResponsible::Box;
using R = TypedResponsible;

// The longest name the dialog's name box takes.
constexpr int kLargoNombre = 30;

QString codigo(const QString& entrada) {
    return entrada.left(2);
}

// The description of a list entry "80-CUIT": from its fourth character on.
QString descripcion(const QString& entrada) {
    return entrada.mid(3);
}

QString numeroTipeado(const R& r) {
    return trimBlanks(r.numero);
}

struct Chequeo {
    // The types the check applies to: CUIT types, number types, or every type.
    enum class Para { Todos, Cuit, Numero } para;
    std::function<bool(const R&)> pasa;
    const char* mensaje;
    const char* campo;
    Box caja;
};

const QList<Chequeo>& chequeos() {
    using P = Chequeo::Para;
    static const QList<Chequeo> lista = {
        {P::Todos, [](const R& r) { return !trimBlanks(r.tipoDocumento).isEmpty(); },
         "Debe seleccionar el Tipo de Documento !!!", R::CmbDocu, Box::Error},
        {P::Cuit, [](const R& r) { return trimBlanks(r.cuit).size() >= 11; },
         "Debe ingresar una C.U.I.T. Correcta  !!!", R::TxtCuit, Box::Error},
        {P::Cuit, [](const R& r) { return trimBlanks(r.cuit).startsWith(QLatin1Char('2')); },
         "Debe ingresar una C.U.I.T. de Persona Física  !!!", R::TxtCuit, Box::Error},
        {P::Numero, [](const R& r) { return !numeroTipeado(r).isEmpty(); },
         "Debe ingresar el Número de Documento !!!", R::TxtNroDocu, Box::Attention},
        // A document number is digits only: a sign or a decimal point makes it invalid.
        {P::Numero, [](const R& r) { return SoloDigitos(numeroTipeado(r)); },
         "El Número de Documento es inválido !!!", R::TxtNroDocu, Box::Attention},
        {P::Numero, [](const R& r) { return numeroTipeado(r).toULongLong() != 0; },
         "El Número de Documento debe ser mayor a cero !!!", R::TxtNroDocu, Box::Attention},
        {P::Todos, [](const R& r) { return !trimBlanks(r.apyn).isEmpty(); },
         "Debe completar el campo Apellido y Nombre o Denominación de Responsable de la presentación.",
         R::TxtApyn, Box::MuestroError},
        {P::Todos, [](const R& r) { return !trimBlanks(r.cargo).isEmpty(); },
         "Debe ingresar el Caracter del responsable", R::CmbCargo, Box::MuestroError},
    };
    return lista;
}

bool seAplica(const Chequeo& chequeo, bool cuit) {
    switch (chequeo.para) {
        case Chequeo::Para::Todos:
            return true;
        case Chequeo::Para::Cuit:
            return cuit;
        case Chequeo::Para::Numero:
            return !cuit;
    }
    return true;
}

}  // namespace

bool TypedResponsible::takesCuit(const QString& tipoDocumento) {
    const QString tipo = codigo(tipoDocumento);
    return tipo == QLatin1String("80") || tipo == QLatin1String("86") || tipo == QLatin1String("87");
}

std::optional<Refusal> TypedResponsible::firstRefusal() const {
    const bool cuit = takesCuit(tipoDocumento);
    for (const Chequeo& chequeo : chequeos()) {
        if (seAplica(chequeo, cuit) && !chequeo.pasa(*this))
            return Refusal{QString::fromUtf8(chequeo.mensaje), QString::fromLatin1(chequeo.campo)};
    }
    return std::nullopt;
}

TypedResponsible::Box TypedResponsible::boxFor(const Refusal& rechazo) {
    for (const Chequeo& chequeo : chequeos()) {
        if (rechazo.message == QString::fromUtf8(chequeo.mensaje) &&
            rechazo.field == QLatin1String(chequeo.campo))
            return chequeo.caja;
    }
    return Box::MuestroError;
}

// The accepted CUIT, or the typed number, as the number box holds it when the checks have passed.
QString TypedResponsible::documento() const {
    return takesCuit(tipoDocumento) ? digitsOf(cuit) : numeroTipeado(*this);
}

StoredResponsible TypedResponsible::stored() const {
    return {codigo(tipoDocumento), QString::number(documento().toULongLong()),
            apyn.left(kLargoNombre).toUpper(), codigo(cargo)};
}

SummaryData TypedResponsible::forSummary(const GenerationFigures& figuras) const {
    SummaryData datos;
    datos.nCant1 = double(figuras.items - figuras.itemsDespachos - figuras.itemsServicios);
    datos.nCant2 = double(figuras.itemsDespachos);
    datos.nCant3 = double(figuras.itemsServicios);
    datos.localizaciones = double(figuras.localizaciones);
    datos.nIVA1 = figuras.beneficio;
    datos.nIVA2 = figuras.cuotaSinBene;
    datos.nIVA3 = figuras.cuotaConBene;
    datos.cCuitResp = takesCuit(tipoDocumento) ? dashedCuit(documento().toDouble()) : numero;
    datos.cApynResp = apyn.left(kLargoNombre).toUpper();
    datos.cCargoResp = descripcion(cargo);
    datos.cTipoDoc = descripcion(tipoDocumento);
    return datos;
}
