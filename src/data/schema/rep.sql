-- Rep.mdb: the report database.
--
-- The print-outs stage here the rows they show, and the report layouts read
-- them. The installer runs this script once, on a new file. Columns are
-- written by position, so their order is part of the file format. Staged
-- values are the texts shown on screen, the few yes/no flags are INTEGER 0/1
-- and a number that is not a cell is INTEGER. COLLATE ES compares text
-- without regard to letter case.

-- Heading of the print-outs: exactly one row, overwritten in place.
CREATE TABLE ParamDato (
    dato TEXT
);

-- Copy of the farm's own data for the report headings: exactly one row.
-- Only nombre to logo are copied, finicio stays as shipped.
CREATE TABLE usuario (
    id        INTEGER PRIMARY KEY,
    nombre    TEXT,
    direccion TEXT,
    localidad TEXT,
    cp        TEXT,
    telefono  TEXT,
    email     TEXT,
    logo      TEXT,
    finicio   TEXT
);

-- Battery sheet grid: six fixed rows, one per battery row. colN holds the
-- codes in cage column N (0 the tronera), sexoN the sex shown for that cell.
CREATE TABLE ParamBateria (
    Fila TEXT COLLATE ES,             -- "1" to "6", a row is found by it
    col0 TEXT, col1 TEXT, col2 TEXT, col3 TEXT, col4 TEXT, col5 TEXT,
    col6 TEXT, col7 TEXT, col8 TEXT, col9 TEXT, col10 TEXT, col11 TEXT,
    col12 TEXT, col13 TEXT, col14 TEXT, col15 TEXT, col16 TEXT, col17 TEXT,
    col18 TEXT, col19 TEXT, col20 TEXT, col21 TEXT, col22 TEXT, col23 TEXT,
    col24 TEXT, col25 TEXT, col26 TEXT, col27 TEXT, col28 TEXT, col29 TEXT,
    col30 TEXT, col31 TEXT, col32 TEXT, col33 TEXT, col34 TEXT, col35 TEXT,
    col36 TEXT, col37 TEXT, col38 TEXT, col39 TEXT, col40 TEXT, col41 TEXT,
    col42 TEXT, col43 TEXT, col44 TEXT, col45 TEXT, col46 TEXT, col47 TEXT,
    col48 TEXT, col49 TEXT, col50 TEXT,
    sexo0 TEXT, sexo1 TEXT, sexo2 TEXT, sexo3 TEXT, sexo4 TEXT, sexo5 TEXT,
    sexo6 TEXT, sexo7 TEXT, sexo8 TEXT, sexo9 TEXT, sexo10 TEXT, sexo11 TEXT,
    sexo12 TEXT, sexo13 TEXT, sexo14 TEXT, sexo15 TEXT, sexo16 TEXT, sexo17 TEXT,
    sexo18 TEXT, sexo19 TEXT, sexo20 TEXT, sexo21 TEXT, sexo22 TEXT, sexo23 TEXT,
    sexo24 TEXT, sexo25 TEXT, sexo26 TEXT, sexo27 TEXT, sexo28 TEXT, sexo29 TEXT,
    sexo30 TEXT, sexo31 TEXT, sexo32 TEXT, sexo33 TEXT, sexo34 TEXT, sexo35 TEXT,
    sexo36 TEXT, sexo37 TEXT, sexo38 TEXT, sexo39 TEXT, sexo40 TEXT, sexo41 TEXT,
    sexo42 TEXT, sexo43 TEXT, sexo44 TEXT, sexo45 TEXT, sexo46 TEXT, sexo47 TEXT,
    sexo48 TEXT, sexo49 TEXT, sexo50 TEXT
);

-- Pedigree sheet: exactly one row, overwritten in place.
CREATE TABLE Genetica (
    codigo TEXT,
    ancestro1 TEXT, ancestro2 TEXT, ancestro3 TEXT, ancestro4 TEXT, ancestro5 TEXT,
    ancestro6 TEXT, ancestro7 TEXT, ancestro8 TEXT, ancestro9 TEXT, ancestro10 TEXT,
    ancestro11 TEXT, ancestro12 TEXT, ancestro13 TEXT, ancestro14 TEXT,
    calidad0 TEXT, calidad1 TEXT, calidad2 TEXT, calidad3 TEXT, calidad4 TEXT,
    calidad5 TEXT, calidad6 TEXT, calidad7 TEXT, calidad8 TEXT, calidad9 TEXT,
    calidad10 TEXT, calidad11 TEXT, calidad12 TEXT, calidad13 TEXT, calidad14 TEXT,
    fnac TEXT,
    observaciones TEXT
);

-- Services listed under the pedigree sheet.
CREATE TABLE parampedigree (
    fechaservicio TEXT,
    pareja        TEXT,
    fechap        TEXT,
    qhijos        TEXT,
    codhijo       TEXT,
    npartos       TEXT,
    nacacum       TEXT,
    qhijosprom    TEXT,
    observaciones TEXT
);

-- Agenda print-out.
CREATE TABLE paramTareas (
    realizada     INTEGER NOT NULL DEFAULT 0,
    fecha         TEXT,
    asignado      TEXT,
    actividad     TEXT,
    bateria       TEXT,
    fila          TEXT,
    columna       TEXT,
    observaciones TEXT,
    vencida       INTEGER NOT NULL DEFAULT 0
);

-- Supplies list.
CREATE TABLE paramCriadero (
    detalles  TEXT,
    cantidad  TEXT,
    cantmin   TEXT,
    umedida   TEXT,
    precio    TEXT,
    proveedor TEXT
);

-- Suppliers list, clients list and cash book.
CREATE TABLE paramProveedores (
    campo0 TEXT,
    campo1 TEXT,
    campo2 TEXT,
    campo3 TEXT,
    campo4 TEXT,
    campo5 TEXT
);

-- Pelts register and sales register.
CREATE TABLE ParamPieles (
    codigo       TEXT,
    fecha        TEXT,
    tag          TEXT,
    pp           TEXT,
    pd           TEXT,
    cc           TEXT,
    ce           TEXT,
    ccu          TEXT,
    cliente      TEXT,
    detalles     TEXT,
    fechacurtido TEXT,
    curtidopor   TEXT
);

-- Clinical history and deaths register.
CREATE TABLE ParamEnfermedad (
    codigo    TEXT,
    tipo      TEXT,
    fecha     TEXT,
    fechaalta TEXT,
    detalles  TEXT
);

-- Query lists: siblings, offspring, general search, births per male.
CREATE TABLE paramanimales (
    codigo     TEXT,
    sexo       TEXT,
    madre      TEXT,
    padre      TEXT,
    nacimiento TEXT,
    b          TEXT,
    f          TEXT,
    c          TEXT,
    estado     TEXT,
    calidad    TEXT
);

-- Births per female.
CREATE TABLE cantNac (
    codigo     TEXT,
    sexo       TEXT,
    madre      TEXT,
    padre      TEXT,
    nacimiento TEXT,
    b          TEXT,
    f          TEXT,
    c          TEXT,
    estado     TEXT,
    calidad    TEXT,
    partos     TEXT,
    hijos      TEXT,
    promedio   TEXT,
    catpiel    TEXT
);

-- Top breeders.
CREATE TABLE paramestadisticas (
    codigo     TEXT,
    sexo       TEXT,
    madre      TEXT,
    padre      TEXT,
    nacimiento TEXT,
    b          TEXT,
    f          TEXT,
    c          TEXT,
    estado     TEXT,
    calidad    TEXT,
    catpiel    TEXT,
    cantidad   INTEGER                  -- the parent's offspring count
);

-- Births book of a year.
CREATE TABLE paramNacimientos (
    marca    TEXT,
    codigo   TEXT,
    sexo     TEXT,
    padre    TEXT,
    madre    TEXT,
    nacio    TEXT,
    color    TEXT,
    fdestete TEXT,
    b        TEXT,
    f        TEXT,
    c        TEXT,
    pielnro  TEXT
);

-- Rows a new report database ships with.
INSERT INTO ParamDato (dato) VALUES (NULL);
INSERT INTO Genetica (codigo) VALUES (NULL);
INSERT INTO ParamBateria (Fila) VALUES ('1');
INSERT INTO ParamBateria (Fila) VALUES ('2');
INSERT INTO ParamBateria (Fila) VALUES ('3');
INSERT INTO ParamBateria (Fila) VALUES ('4');
INSERT INTO ParamBateria (Fila) VALUES ('5');
INSERT INTO ParamBateria (Fila) VALUES ('6');
INSERT INTO usuario (id, nombre, direccion, localidad, cp, telefono, email, logo, finicio)
    VALUES (1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
