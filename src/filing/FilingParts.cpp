#include "filing/FilingParts.h"

#include "filing/FileErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString FilingParts::nombreBase(const QString& nombreArchivo) {
    return nombreArchivo.chopped(qMin<qsizetype>(3, nombreArchivo.size()));
}

QString FilingParts::nombreParte(const QString& nombreArchivo, int n) {
    return nombreBase(nombreArchivo) + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

QByteArray FilingParts::contenidoControl(int disquetes) {
    return QByteArray::number(disquetes).rightJustified(4, '0') + "\r\n";
}

QList<QByteArray> FilingParts::lineas(const QByteArray& contenido) {
    QList<QByteArray> result;
    qsizetype inicio = 0;
    while (inicio < contenido.size()) {
        const qsizetype fin = contenido.indexOf('\n', inicio);
        const qsizetype largo = fin < 0 ? contenido.size() - inicio : fin - inicio + 1;
        result << contenido.mid(inicio, largo);
        inicio += largo;
    }
    return result;
}

QList<qint64> FilingParts::tamaniosPartes(const QList<QByteArray>& lineas) {
    QList<qint64> partes = {0};
    for (const QByteArray& linea : lineas) {
        if (partes.last() > 0 && partes.last() + linea.size() > Capacidad)
            partes << 0;
        partes.last() += linea.size();
    }
    return partes;
}

FilingParts::Division FilingParts::Particiona_Archivo(const QString& archivo, const QString& carpeta,
                                                      const std::function<void()>& lineRead) {
    Division division;
    QFile origen(archivo);
    if (!origen.open(QIODevice::ReadOnly)) {
        division.error = FileErrors::describe(origen, archivo);
        division.numeroError = FileErrors::number(origen);
        return division;
    }
    const QList<QByteArray> todas = lineas(origen.readAll());
    const QList<qint64> tamanios = tamaniosPartes(todas);
    const QString nombre = QFileInfo(archivo).fileName();
    const QDir destino(carpeta);

    // Part by part: the lines whose sizes add up to the part's size.
    qsizetype siguiente = 0;
    for (qsizetype n = 0; n < tamanios.size(); ++n) {
        QByteArray contenido;
        while (contenido.size() < tamanios.at(n)) {
            contenido += todas.at(siguiente++);
            if (lineRead)
                lineRead();
        }
        const QString ruta = destino.filePath(nombreParte(nombre, int(n + 1)));
        if (const FileErrors::Failure falla = FileErrors::write(ruta, contenido); falla.number != 0) {
            division.error = falla.text;
            division.numeroError = falla.number;
            return division;
        }
        division.partes << ruta;
    }
    division.control = destino.filePath(QString::fromLatin1(ArchivoControl));
    if (const FileErrors::Failure falla =
            FileErrors::write(division.control, contenidoControl(int(tamanios.size())));
        falla.number != 0) {
        division.error = falla.text;
        division.numeroError = falla.number;
    }
    return division;
}
