#pragma once

#include "platform/Outcome.h"

#include <QString>

#include <functional>
#include <memory>

class MenuControl;
class Messages;
class QDialog;
class QPagedPaintDevice;
class QWidget;
struct ContextoTrabajo;
struct Settings;

// What a screen opens or uses of another folder's screens. The program (app/ScreenWiring) sets them before
// any screen opens, so that the screens' folders never include each other.
namespace ScreenLinks {

// Paints the pages on the device; its refusal or failure says why it could not.
using PagePainter = std::function<Outcome<>(QPagedPaintDevice& device)>;

struct Links {
    // The pages of `document` on the printer, or in a PDF file when there is none; with `chooseFirst` the
    // user chooses the printer in the print dialog first. The value is the notice of where the PDF went,
    // empty when the printer took the pages; a cancelled dialog is a refusal, pages not printed a failure.
    std::function<Outcome<QString>(const Settings& settings, const QString& document,
                                   const PagePainter& painter, bool chooseFirst)>
        print;
    // "Revisar solicitud": the findings of the active application in the listing preview.
    std::function<void(Messages& messages, ContextoTrabajo& context, const Settings& settings,
                       QWidget* parent)>
        review;
    // "Plan de amortización": the active application's amortization plan, its table and its chart; the
    // settings are the program folder's.
    std::function<void(Messages& messages, ContextoTrabajo& context, QWidget* parent)> amortizationPlan;
    // The import's error listing of `file`.
    std::function<void(const QString& file, Messages& messages, ContextoTrabajo& context,
                       const Settings& settings, MenuControl* menu, QWidget* parent)>
        importErrors;
    // The import window of an operation kind (its caption and kind code), ready to be shown modally.
    std::function<std::unique_ptr<QDialog>(const QString& title, const QString& kind,
                                           ContextoTrabajo& context, Messages& messages,
                                           const Settings& settings, QWidget* parent)>
        importScreen;
};

const Links& links();
void setLinks(Links replacement);

}  // namespace ScreenLinks
