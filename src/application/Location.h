#pragma once

#include <QString>

#include <array>

// The project location of an application as the user types it: the twelve values of a LocalizacionProyecto
// row besides the application key.
struct Location {
    QString calle;
    QString nroPuerta;
    QString piso;
    QString dptoOf;
    QString sector;
    QString torre;
    QString manzana;
    QString provincia;  // the two-digit code of the selected province entry; empty when none is selected
    QString codigoPostal;
    QString localidad;
    QString telefono;
    QString descripcion;

    // The form in which it is stored: street, postal code, locality and description upper-cased, the postal
    // code without surrounding blanks (the form its rule checked).
    Location stored() const;
};

// One value of a location: its column, the control that shows it, its caption and its width.
struct LocationField {
    const char* column;
    const char* control;
    const char* caption;
    int width;
    QString Location::*member;
};

// In the order of the row's columns (and of the grid).
const std::array<LocationField, 12>& locationFields();
