/*
 * Returns the single ContextoTrabajo, created on first call as a function-local static.
 */
#include "startup/ContextoTrabajo.h"

ContextoTrabajo& ContextoTrabajo::instance() {
    static ContextoTrabajo context;
    return context;
}
