-- Db.mdb: the farm database.
--
-- The installer runs this script once, on a new file. Rows are read and
-- written by column position, so the order of the columns of every table is
-- part of the file format: never reorder, insert or drop a column.
--
-- Storage conventions:
--   dates    TEXT holding the ISO calendar date 'YYYY-MM-DD' (no time),
--            '1900-01-01' in an assignment means "no date".
--   yes/no   INTEGER 0 or 1 (any non-zero value reads as yes).
--   counters INTEGER PRIMARY KEY AUTOINCREMENT: an id is never reused.
--   COLLATE ES is the collation registered by the connection: it compares
--            text without regard to letter case (accented capitals included).
--            Every text column that is a key, is looked up, joined or sorted
--            on carries it, so its index serves those lookups.

-- The register of animals: one row per animal, keyed by its code.
CREATE TABLE animales (
    codigo        TEXT NOT NULL COLLATE ES UNIQUE,
    sexo          TEXT COLLATE ES,      -- "Indefinido", "Macho", "Hembra"
    codigomadre   TEXT COLLATE ES,
    codigopadre   TEXT COLLATE ES,
    fnac          TEXT,                 -- birth date
    bateria       TEXT COLLATE ES,      -- battery name, "-1" for no place
    fila          INTEGER,              -- -1 for no place
    columna       INTEGER,              -- 0 the tronera, -1 for no place
    pielcolor     TEXT,
    pielcodigo    TEXT,
    preciop       REAL,                 -- purchase price in pesos, 0 when not bought
    preciod       REAL,                 -- the same price in dollars
    estado        TEXT COLLATE ES,
    categoria     INTEGER,              -- categorias.id
    calidad       TEXT COLLATE ES,
    canthijos     INTEGER,              -- offspring statistics of a mother,
    cantpartos    INTEGER,              -- empty on every row never counted
    promedio      REAL,
    fper          TEXT,
    fdestete      TEXT,
    observaciones TEXT,
    umov          TEXT,                 -- date of the last placement or move
    fino          TEXT,
    fsac          TEXT
);
CREATE INDEX IF NOT EXISTS animales_codigomadre ON animales (codigomadre);
CREATE INDEX IF NOT EXISTS animales_codigopadre ON animales (codigopadre);
CREATE INDEX IF NOT EXISTS animales_lugar ON animales (bateria, fila, columna);
CREATE INDEX IF NOT EXISTS animales_estado ON animales (estado);
CREATE INDEX IF NOT EXISTS animales_fnac ON animales (fnac);
CREATE INDEX IF NOT EXISTS animales_categoria ON animales (categoria);
-- The parent pickers: the breeding stock of one sex, in code order.
CREATE INDEX IF NOT EXISTS animales_sexo_estado ON animales (sexo, estado, codigo);

-- Pelt categories, shipped filled.
CREATE TABLE categorias (
    id        INTEGER PRIMARY KEY,
    categoria TEXT COLLATE ES
);
CREATE INDEX IF NOT EXISTS categorias_categoria ON categorias (categoria);

-- The farm's own data: exactly one row.
CREATE TABLE usuario (
    id        INTEGER PRIMARY KEY,
    nombre    TEXT,
    direccion TEXT,
    localidad TEXT,
    cp        TEXT,
    telefono  TEXT,
    email     TEXT,
    logo      TEXT,                     -- full path of the logo picture
    finicio   TEXT                      -- start of the farm's activities
);

-- Marker table: a file holding it is a database of this system.
CREATE TABLE confirma (
    id INTEGER PRIMARY KEY
);

-- Fur classification sheets: one row per dated grading of an animal.
-- A grade is 1 to 4, a criterion never graded stays empty.
CREATE TABLE FiClas (
    id            INTEGER PRIMARY KEY AUTOINCREMENT,
    codigo        TEXT COLLATE ES,
    fecha         TEXT,
    maduracion    INTEGER,
    color         INTEGER,
    banda         INTEGER,
    pigmento      INTEGER,
    cuerpo        INTEGER,
    cuello        INTEGER,
    ancas         INTEGER,
    tamano        INTEGER,
    conformacion  INTEGER,
    cvcuerpo      INTEGER,
    cvcuello      INTEGER,
    cvanca        INTEGER,
    diseno        INTEGER,
    dbanda        INTEGER,
    abcuerpo      INTEGER,
    abcuello      INTEGER,
    abancas       INTEGER,
    textura       INTEGER,
    flexibilidad  INTEGER,
    lpcuerpo      INTEGER,
    lpcuello      INTEGER,
    lpancas       INTEGER,
    guarda        INTEGER,
    observaciones TEXT
);
CREATE INDEX IF NOT EXISTS FiClas_codigo ON FiClas (codigo);

-- Batteries of cages, keyed by name (B1 and b1 are the same battery).
CREATE TABLE baterias (
    nombre   TEXT NOT NULL COLLATE ES UNIQUE,
    filas    INTEGER,                   -- 1 to 6
    columnas INTEGER                    -- 1 to 50, besides the tronera
);

-- Live tronera assignments: one row per female given to a male.
CREATE TABLE machostroneras (
    id            INTEGER PRIMARY KEY AUTOINCREMENT,
    fecha         TEXT,                 -- the male's umov when written
    codigom       TEXT COLLATE ES,
    b             TEXT COLLATE ES,      -- battery of the tronera
    f             TEXT COLLATE ES,      -- row of the tronera, "1" to "6"
    c             INTEGER,
    reservado     INTEGER,
    codigoh       TEXT COLLATE ES,
    f_apertura    TEXT,
    f_clausura    TEXT,
    observaciones TEXT,
    color         TEXT,                 -- decimal colour value, blue-green-red
    columna       TEXT                  -- the female's cage column when picked
);
CREATE INDEX IF NOT EXISTS machostroneras_codigom ON machostroneras (codigom, fecha, b, f);
CREATE INDEX IF NOT EXISTS machostroneras_codigoh ON machostroneras (codigoh);

-- Ended assignments (services), rows are only added.
CREATE TABLE MachosTronerasHist (
    id            INTEGER PRIMARY KEY AUTOINCREMENT,
    fecha         TEXT,
    codigom       TEXT COLLATE ES,
    b             TEXT,
    f             TEXT,
    columna       TEXT,
    codigoh       TEXT COLLATE ES,
    f_apertura    TEXT,
    f_clausura    TEXT,
    observaciones TEXT
);
CREATE INDEX IF NOT EXISTS MachosTronerasHist_codigom ON MachosTronerasHist (codigom);
CREATE INDEX IF NOT EXISTS MachosTronerasHist_codigoh ON MachosTronerasHist (codigoh);

-- Services logged per female, a row is found by female, male and opening date.
CREATE TABLE HistHembra (
    id            INTEGER PRIMARY KEY AUTOINCREMENT,
    codH          TEXT COLLATE ES,
    apertura      TEXT,
    cierre        TEXT,                 -- closing date, empty when none
    observaciones TEXT,
    codM          TEXT COLLATE ES
);
CREATE INDEX IF NOT EXISTS HistHembra_clave ON HistHembra (codH, codM, apertura);

-- Tasks: one row per occurrence of an activity for an animal or a battery.
CREATE TABLE tareas (
    id        INTEGER PRIMARY KEY AUTOINCREMENT,
    realizada INTEGER NOT NULL DEFAULT 0,
    fechatar  TEXT,                     -- due date
    fecharea  TEXT,                     -- done date, empty while pending
    asignado  TEXT COLLATE ES,          -- animal code or "Bateria: " + battery
    tarea     TEXT COLLATE ES,          -- activity name
    bateria   TEXT,                     -- location texts when scheduled
    fila      TEXT,
    columna   TEXT,
    obser     TEXT,
    unicavez  INTEGER NOT NULL DEFAULT 0,
    standar   INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS tareas_asignado ON tareas (asignado, tarea);
CREATE INDEX IF NOT EXISTS tareas_tarea ON tareas (tarea);
CREATE INDEX IF NOT EXISTS tareas_fechatar ON tareas (fechatar);
CREATE INDEX IF NOT EXISTS tareas_fecharea ON tareas (fecharea);
-- The agenda's pending views: the tasks not done within a window of due
-- dates, read in due-date order without walking the done ones.
CREATE INDEX IF NOT EXISTS tareas_pendientes ON tareas (realizada, fechatar);

-- The activity catalogue.
CREATE TABLE CatActividades (
    id        INTEGER PRIMARY KEY AUTOINCREMENT,
    actividad TEXT COLLATE ES,
    tipo      TEXT COLLATE ES,          -- "Individual" or "de Criadero"
    intervalo INTEGER,                  -- days
    activa    INTEGER NOT NULL DEFAULT 0,
    standar   INTEGER NOT NULL DEFAULT 0,
    detalles  TEXT,
    unicavez  INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS CatActividades_actividad ON CatActividades (actividad);

-- The cash book, in pesos. The amount a movement does not write reads 0.
CREATE TABLE caja (
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    fecha      TEXT,
    detalles   TEXT,
    ingresos   REAL DEFAULT 0,
    egresos    REAL DEFAULT 0,
    movimiento TEXT COLLATE ES          -- "ingreso" or "egreso"
);
CREATE INDEX IF NOT EXISTS caja_fecha ON caja (fecha);

-- The dollar rate, its one row is made on the first save.
CREATE TABLE cotizaciones (
    id     INTEGER PRIMARY KEY AUTOINCREMENT,
    moneda TEXT COLLATE ES,             -- "dolar"
    valor  REAL,                        -- pesos per dollar
    fecha  TEXT
);
CREATE INDEX IF NOT EXISTS cotizaciones_moneda ON cotizaciones (moneda);

-- Supplies stock. Quantities and price keep the text they were written with.
CREATE TABLE criadero (
    codigo   INTEGER PRIMARY KEY AUTOINCREMENT,
    detalles TEXT,
    Prove    INTEGER,                   -- proveedores.id
    cantidad TEXT,
    cantmin  TEXT,
    umedida  TEXT,
    precio   TEXT
);
CREATE INDEX IF NOT EXISTS criadero_Prove ON criadero (Prove);

-- Suppliers and clients.
CREATE TABLE proveedores (
    id            INTEGER PRIMARY KEY AUTOINCREMENT,
    nombre        TEXT COLLATE ES,
    tel           TEXT,
    direccion     TEXT,
    observaciones TEXT,
    escliente     INTEGER NOT NULL DEFAULT 0,
    email         TEXT,
    celular       TEXT
);
CREATE INDEX IF NOT EXISTS proveedores_escliente ON proveedores (escliente, nombre);

-- Departures: slaughter for the pelt, natural death, sale alive.
-- Each row names its animal by code, prices are kept as the text typed.
CREATE TABLE pieles (
    codigo          TEXT COLLATE ES,
    fechaSacrificio TEXT,
    tag             TEXT,
    pp              TEXT,
    pd              TEXT,
    cc              TEXT,
    ce              TEXT,
    ccu             TEXT,
    cliente         TEXT COLLATE ES,
    detalles        TEXT,
    idcaja          INTEGER,            -- caja.id of its income
    curtidopor      TEXT COLLATE ES,
    fechacurtido    TEXT
);
CREATE INDEX IF NOT EXISTS pieles_codigo ON pieles (codigo);
CREATE INDEX IF NOT EXISTS pieles_fechaSacrificio ON pieles (fechaSacrificio);

CREATE TABLE muertes (
    codigo   TEXT COLLATE ES,
    fdeceso  TEXT,
    motivo   TEXT COLLATE ES,
    detalles TEXT
);
CREATE INDEX IF NOT EXISTS muertes_codigo ON muertes (codigo);
CREATE INDEX IF NOT EXISTS muertes_fdeceso ON muertes (fdeceso);

CREATE TABLE ventas (
    codigo        TEXT COLLATE ES,
    fventa        TEXT,
    pp            TEXT,
    pd            TEXT,
    cliente       TEXT COLLATE ES,
    observaciones TEXT,
    idcaja        INTEGER               -- caja.id of its income
);
CREATE INDEX IF NOT EXISTS ventas_codigo ON ventas (codigo);
CREATE INDEX IF NOT EXISTS ventas_fventa ON ventas (fventa);

-- Disease episodes.
CREATE TABLE enfermedad (
    id            INTEGER PRIMARY KEY AUTOINCREMENT,
    codigo        TEXT COLLATE ES,
    tipo          TEXT COLLATE ES,      -- EnfermedadTipos.tipo
    finicio       TEXT,
    ffin          TEXT,                 -- discharge date, may be empty
    observaciones TEXT,
    termino       INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS enfermedad_codigo ON enfermedad (codigo);
CREATE INDEX IF NOT EXISTS enfermedad_tipo ON enfermedad (tipo);

-- Disease types, "Sin Asignar" is reserved and never listed.
CREATE TABLE EnfermedadTipos (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    tipo        TEXT COLLATE ES,
    dias        INTEGER,                -- treatment period in days
    descripcion TEXT
);
CREATE INDEX IF NOT EXISTS EnfermedadTipos_tipo ON EnfermedadTipos (tipo);

-- Causes of natural death.
CREATE TABLE muertestipo (
    id     INTEGER PRIMARY KEY AUTOINCREMENT,
    motivo TEXT COLLATE ES
);
CREATE INDEX IF NOT EXISTS muertestipo_motivo ON muertestipo (motivo);

-- Rows a new farm database ships with.
INSERT INTO usuario (id, nombre, direccion, localidad, cp, telefono, email, logo, finicio)
    VALUES (1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
-- Pelt grades. The general search turns category 5 into 6 each time it
-- opens, so 5 and 6 are two names of the lowest grade: a pelt graded
-- "Rechazo" is kept as "Descarte".
INSERT INTO categorias (id, categoria) VALUES
    (1, 'No Definido'),
    (2, 'Extra'),
    (3, 'Primera'),
    (4, 'Segunda'),
    (5, 'Rechazo'),
    (6, 'Descarte'),
    (7, 'Tercera');
INSERT INTO EnfermedadTipos (tipo, dias, descripcion) VALUES ('Sin Asignar', 0, '');
