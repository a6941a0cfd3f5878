-- Tables of the reference database SI010000.MDB. Each table is filled from the CSV file of the same name.
-- Codes that lookups find by key are primary keys. Text codes keep their leading zeros and trailing blanks.
CREATE TABLE Tbl_Combustible (Codigo TEXT PRIMARY KEY, Descripcion TEXT);
CREATE TABLE Tbl_Promovido (Codigo TEXT PRIMARY KEY, Descripcion TEXT);
CREATE TABLE Tbl_Inversion (Codigo TEXT PRIMARY KEY, Descripcion TEXT);
CREATE TABLE Tbl_Comprobantes (Codigo INTEGER PRIMARY KEY, Descripcion TEXT, SumaResta INTEGER);
CREATE TABLE Tbl_Identificacion (Codigo TEXT PRIMARY KEY, Descripcion TEXT);
CREATE TABLE Tbl_Paises (Codigo TEXT PRIMARY KEY, Descripcion TEXT);
CREATE TABLE Tbl_Provincias (Codigo INTEGER PRIMARY KEY, Descripcion TEXT, Letra TEXT);
CREATE TABLE TblCargo (Codigo INTEGER PRIMARY KEY, Descripcion TEXT);
CREATE TABLE Tbl_Documentos (Codigo INTEGER PRIMARY KEY, Descripcion TEXT);
CREATE TABLE Tbl_Aduana (Codigo TEXT PRIMARY KEY, Descripcion TEXT);
CREATE TABLE Tbl_Destinacion (Codigo TEXT PRIMARY KEY, Descripcion TEXT);
CREATE TABLE Tbl_CUIT_Paises (cuitext TEXT PRIMARY KEY, Descripcion TEXT);
CREATE TABLE DisenioImportacion (Tipo INTEGER, Orden INTEGER, Descripcion TEXT, Desde TEXT, Hasta TEXT,
                                 TipoDatos TEXT, Longitud INTEGER, Formato TEXT);
