#include "startup/ContextoTrabajo.h"

ContextoTrabajo& ContextoTrabajo::instancia() {
    static ContextoTrabajo context;
    return context;
}
