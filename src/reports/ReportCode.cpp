/*
 * Turns the report engine's numeric result codes into user messages and outcomes. The message
 * table is built once, on the first call to message, from fixed texts, and several codes share one
 * text. outcome treats the two success codes as success. Any other code, whether or not the table
 * has a text for it, becomes a failure carrying the caller's origin and detail.
 */
#include "reports/ReportCode.h"

#include <QHash>

namespace {

const QHash<int, QString>& messages() {
    // The lambda fills the function-local static table once, even if the first callers run at the
    // same time; after that the table is only read.
    static const QHash<int, QString> table = [] {
        const QString internal = QStringLiteral("Error interno.");
        const QString damagedDll = QStringLiteral("La DLL de la base de datos está dañada.");
        QHash<int, QString> t;
        t.insert(20500, QStringLiteral("No hay memoria disponible para completar la llamada."));
        // All these codes share the generic internal-error text. QHash::insert replaces a code's
        // existing entry, so a later insert for one of these codes would override it.
        for (int code : {20501, 20503, 20508, 20511, 20512, 20517, 20538, 20999})
            t.insert(code, internal);
        t.insert(20502,
                 QStringLiteral("Ha especificado un controlador de ventana no válido o ha especificado un "
                                "formulario MDI como primario de la ventana de impresión."));
        t.insert(20504, QStringLiteral("Ha especificado un informe que no existe."));
        t.insert(20505,
                 QStringLiteral("La propiedad Destination debe tener el valor 0, 1 ó 2. Ha especificado un "
                                "valor de destino diferente."));
        t.insert(20506,
                 QStringLiteral("Ha intentado establecer un nombre de archivo Nth, y éste se encuentra fuera "
                                "de rango:     0< =  archivoN < N archivos."));
        t.insert(20507, QStringLiteral("El archivo especificado es incorrecto."));
        t.insert(20509, QStringLiteral("Ha especificado un campo de la base de datos no válido como campo de "
                                       "ordenación. El programa no puede agregar el campo de ordenación "
                                       "especificado."));
        t.insert(20510, QStringLiteral("El nombre del fórmula especificado no es válido o no existe."));
        t.insert(20513, QStringLiteral("No se encuentra el controlador de impresora que ha especificado."));
        t.insert(20514,
                 QStringLiteral("El nombre especificado para la impresión a archivo ya existe. Debe eliminar "
                                "el archivo e imprimir otra vez o especificar otro diferente."));
        t.insert(20515,
                 QStringLiteral("Hay un error en el texto reemplazado en la fórmula. Revise la sintaxis y "
                                "repítala."));
        t.insert(20520,
                 QStringLiteral("Está intentando iniciar un trabajo de impresión que ya está iniciado. Esto "
                                "puede suceder si el usuario comienza una impresión e intenta iniciar otra "
                                "antes de que la actual haya terminado."));
        t.insert(20521, QStringLiteral(
                            "El campo de resumen especificado como campo de orden de grupo no es válido o "
                            "no existe."));
        t.insert(20522,
                 QStringLiteral("No quedan recursos del sistema en Windows para procesar la función."));
        t.insert(20524, QStringLiteral(
                            "Ha intentado iniciar una impresión mientras Crystal Reports está imprimiendo "
                            "otro trabajo."));
        t.insert(20525, QStringLiteral("Error al intentar abrir el informe."));
        t.insert(20526, QStringLiteral(
                            "No ha especificado una impresora predeterminada. Especifique una a través del "
                            "Panel de control de Windows."));
        t.insert(20527, QStringLiteral("Ha ocurrido un problema al conectarse con el servidor SQL."));
        t.insert(20529,
                 QStringLiteral("Cuando se imprime a archivo o al ordenar, el programa requiere más espacio "
                                "libre en disco."));
        t.insert(20530, QStringLiteral(
                            "Al intentar imprimir a archivo, el programa ha encontrado un problema además "
                            "del disco lleno."));
        t.insert(20531, QStringLiteral("La contraseña especificada es incorrecta."));
        // Two codes share the damaged-library text, which is held once in damagedDll.
        t.insert(20532, damagedDll);
        t.insert(20534, damagedDll);
        t.insert(20533, QStringLiteral(
                            "Imposible abrir base de datos. Hay algún problema en la base de datos que ha "
                            "especificado. Puede necesitar comprobarla con el comando Base de "
                            "datos/Comprobar base de datos."));
        t.insert(20535,
                 QStringLiteral("Ha intentado conectarse utilizando parámetros de sesión incompletos o "
                                "incorrectos."));
        t.insert(20536, QStringLiteral("Ha intentado conectarse utilizando parámetros de inicio de sesión "
                                       "incompletos o incorrectos."));
        t.insert(20537, QStringLiteral("La tabla especificada no se encuentra."));
        return t;
    }();
    return table;
}

}  // namespace

QString ReportCode::message(int code) {
    // QHash::value returns an empty QString for any code not in the table. That covers both
    // success codes and codes such as Cancelled, which the table does not list.
    return messages().value(code);
}

Outcome<> ReportCode::outcome(int code, const QString& origin, const QString& detail) {
    // Both success values count as success. Any other number becomes a failure whose number is the
    // code.
    if (code == Success || code == SuccessToo)
        return {};
    // The failure carries the caller's detail; the table's text is not put into it here.
    return Failure{code, origin, detail};
}
