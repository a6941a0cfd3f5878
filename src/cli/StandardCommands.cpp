/*
 * Builds the list of commands the tool knows, once per process, and hands every caller the same
 * registry. A function-local static is initialised once, on the first call, and C++ makes that
 * first initialisation run only once even with concurrent callers.
 */
#include "cli/AddApplicationCommand.h"
#include "cli/ApplicationsCommand.h"
#include "cli/BackupCommand.h"
#include "cli/CheckCommand.h"
#include "cli/CommandRegistry.h"
#include "cli/DecodeCommand.h"
#include "cli/DeleteApplicationCommand.h"
#include "cli/DesignCommand.h"
#include "cli/GenerateCommand.h"
#include "cli/ImportCommand.h"
#include "cli/LocationCommand.h"
#include "cli/OperationsCommand.h"
#include "cli/PlanCommand.h"
#include "cli/ReportCommand.h"
#include "cli/ReviewCommand.h"
#include "cli/TemplateCommand.h"

// One line per command of the tool, in the order the usage text lists them.
const CommandRegistry& CommandRegistry::standard() {
    // The lambda is called on the spot, so the registry can be filled through add calls and still
    // be declared const.
    static const CommandRegistry registry = [] {
        CommandRegistry r;
        r.add<ApplicationsCommand>();
        r.add<AddApplicationCommand>();
        r.add<DeleteApplicationCommand>();
        r.add<CheckCommand>();
        r.add<LocationCommand>();
        r.add<DesignCommand>();
        r.add<ImportCommand>();
        r.add<TemplateCommand>();
        r.add<OperationsCommand>();
        r.add<ReportCommand>();
        r.add<PlanCommand>();
        r.add<ReviewCommand>();
        r.add<GenerateCommand>();
        r.add<DecodeCommand>();
        r.add<BackupCommand>();
        r.add<RestoreCommand>();
        return r;
    }();
    return registry;
}
