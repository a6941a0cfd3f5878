/*
 * Gives a location the form in which it is stored. It also holds the table that ties each of the
 * twelve values to its column, control, caption, width and member, so code can walk all values in
 * column order.
 */
#include "application/Location.h"

Location Location::stored() const {
    Location row = *this;
    // Only these four are changed; door number, floor, province, telephone and the rest are copied
    // as typed.
    row.calle = calle.toUpper();
    row.codigoPostal = codigoPostal.trimmed().toUpper();
    row.localidad = localidad.toUpper();
    row.descripcion = descripcion.toUpper();
    return row;
}

const std::array<LocationField, 12>& locationFields() {
    // Built once on the first call, so every caller gets the same array.
    static const std::array<LocationField, 12> fields = {{
        {"Calle", "txtCalle", "Calle", 30, &Location::calle},
        {"NroPuerta", "txtNuro", "N°", 6, &Location::nroPuerta},
        {"Piso", "txtPiso", "Piso", 5, &Location::piso},
        {"DptoOf", "txtDpto", "Dpto/Of", 5, &Location::dptoOf},
        {"Sector", "txtSector", "Sector", 5, &Location::sector},
        {"Torre", "txtTorre", "Torre", 5, &Location::torre},
        {"Manzana", "txtManzana", "Manzana", 5, &Location::manzana},
        {"Provincia", "cmbProvincia", "Provincia", 2, &Location::provincia},
        {"CodigoPostal", "txtCodPos", "Cód.Postal", 8, &Location::codigoPostal},
        {"Localidad", "txtLocalidad", "Localidad", 30, &Location::localidad},
        {"Telefono", "txtTelefono", "Teléfono", 13, &Location::telefono},
        {"DescripcionProyecto", "txtDescripcion", "Descripción del Proyecto", 200, &Location::descripcion},
    }};
    return fields;
}
