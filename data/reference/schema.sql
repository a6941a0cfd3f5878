-- Tables of the reference database SI010000.MDB. Each table is filled from the CSV file of the same name.
-- Codes that lookups find by key are primary keys. Text codes keep their leading zeros and trailing blanks;
-- the checks refuse a build that lost them.
CREATE TABLE Tbl_Combustible (Codigo TEXT PRIMARY KEY, Descripcion TEXT);
CREATE TABLE Tbl_Promovido (Codigo TEXT PRIMARY KEY, Descripcion TEXT);
CREATE TABLE Tbl_Inversion (Codigo TEXT PRIMARY KEY, Descripcion TEXT);
-- SumaResta: 1 the voucher adds, 0 it subtracts.
CREATE TABLE Tbl_Comprobantes (Codigo INTEGER PRIMARY KEY, Descripcion TEXT,
                               SumaResta INTEGER NOT NULL CHECK (SumaResta IN (0, 1)));
CREATE TABLE Tbl_Identificacion (Codigo TEXT PRIMARY KEY CHECK (length(Codigo) = 1), Descripcion TEXT);
CREATE TABLE Tbl_Paises (Codigo TEXT PRIMARY KEY CHECK (length(Codigo) = 2), Descripcion TEXT);
CREATE TABLE Tbl_Provincias (Codigo INTEGER PRIMARY KEY, Descripcion TEXT,
                             Letra TEXT NOT NULL CHECK (length(Letra) = 1));
CREATE TABLE TblCargo (Codigo INTEGER PRIMARY KEY, Descripcion TEXT);
CREATE TABLE Tbl_Documentos (Codigo INTEGER PRIMARY KEY, Descripcion TEXT);
CREATE TABLE Tbl_Aduana (Codigo TEXT PRIMARY KEY CHECK (length(Codigo) = 3), Descripcion TEXT);
-- Destination codes are the 4-character block of a dispatch number, short codes padded with blanks ("TR  ").
CREATE TABLE Tbl_Destinacion (Codigo TEXT PRIMARY KEY CHECK (length(Codigo) = 4), Descripcion TEXT);
-- Country CUITs are numbers, as the CUITs they are compared with are stored.
CREATE TABLE Tbl_CUIT_Paises (cuitext INTEGER PRIMARY KEY, Descripcion TEXT);
CREATE TABLE DisenioImportacion (Tipo INTEGER, Orden INTEGER, Descripcion TEXT, Desde TEXT, Hasta TEXT,
                                 TipoDatos TEXT, Longitud INTEGER, Formato TEXT, PRIMARY KEY (Tipo, Orden));
