/*
 * Tests the generation figures against a fixed list of refusals, in order: no location, no items,
 * an operation without its items, a negative benefit, a zero benefit and too many items. all
 * collects each warning that applies, with its reason and text. first keeps only the first text,
 * so the order of the list decides which warning the dialog shows.
 */
#include "filing/GenerationFigures.h"

#include "filing/FilingWriter.h"

#include <QList>
#include <QLocale>

#include <cmath>
#include <functional>

namespace {

using F = GenerationFigures;

// The benefit total in whole cents, so that the residue of adding amounts in binary does not count.
double centavos(double importe) {
    // Example: a benefit of -0.004 rounds to -0 cents, which is not below zero but equals zero, so
    // it gives the zero warning and not the negative one.
    return std::round(importe * 100);
}

// The item count and the limit written as the user reads numbers.
QString demasiadosItems(const F& f) {
    // Grouped with the Argentine separators, so a count of 12000 reads as 12.000.
    const QLocale local(QLocale::Spanish, QLocale::Argentina);
    return QStringLiteral(
               "No puede generar la solicitud porque tiene %1 ítems: el archivo de la presentación admite "
               "como "
               "máximo %2 ítems.")
        .arg(local.toString(f.items), local.toString(FilingWriter::MaxItems));
}

// Wraps a fixed text as a text function, so fixed and figure-dependent warnings sit in one list.
// The UTF-8 conversion happens once, when the list is built.
std::function<QString(const F&)> fijo(const char* texto) {
    return [texto = QString::fromUtf8(texto)](const F&) { return texto; };
}

using R = GenerationWarnings::Reason;

struct Test {
    R reason;
    std::function<bool(const F&)> falla;
    std::function<QString(const F&)> texto;
};

// Built on the first call and shared by every later call.
const QList<Test>& tests() {
    static const QList<Test> lista = {
        {R::Location, [](const F& f) { return f.locations == 0; },
         fijo("No puede generar la solicitud porque aún no ha cargado la Localización del Proyecto.")},
        {R::NoItems, [](const F& f) { return f.items == 0; },
         fijo("No puede generar la solicitud porque aún no ha cargado información.")},
        {R::OperationWithoutItems, [](const F& f) { return f.operationWithoutItems; },
         fijo("No puede generar la solicitud porque ha cargado Comprobantes o Despachos o \n"
              "Importación de Servicios sin su correspondiente detalle")},
        {R::NegativeBenefit, [](const F& f) { return centavos(f.benefit) < 0; },
         fijo("No puede generar la solicitud porque el Beneficio Solicitado es menor a cero (0).")},
        {R::ZeroBenefit, [](const F& f) { return centavos(f.benefit) == 0; },
         fijo("No puede generar la solicitud porque el Beneficio Solicitado es igual a cero (0).")},
        // Item numbers and the trailer's count have four digits: a fifth would shift every later field.
        {R::TooManyItems, [](const F& f) { return f.items > FilingWriter::MaxItems; }, demasiadosItems},
    };
    return lista;
}

}  // namespace

QList<GenerationWarnings::Warning> GenerationWarnings::all(const GenerationFigures& figures) {
    QList<Warning> given;
    for (const Test& test : tests()) {
        if (test.falla(figures))
            given << Warning{test.reason, test.texto(figures)};
    }
    return given;
}

std::optional<QString> GenerationWarnings::first(const GenerationFigures& figures) {
    const QList<Warning> given = all(figures);
    if (given.isEmpty())
        return std::nullopt;
    return given.first().text;
}
