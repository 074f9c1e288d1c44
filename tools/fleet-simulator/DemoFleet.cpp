/*
 * Generates about thirteen months of made-up tracking records for a fleet of three trucks, plus
 * vehicle and driver list lines. GenerateDemoFleet runs one TVehicleRun per truck, from a Friday
 * start up to a cut at today's midnight. Each run alternates StayAtHome and RunTour until its
 * clock reaches the cut. A tour is planned up front (drivers, customer stops, border targets) and
 * then replayed through DriveTo. DriveTo advances the clock, odometer and driving-time counters
 * and inserts rests, midnight markers and border lines as the rules demand. Every event becomes a
 * semicolon-joined line, and LinesBeforeCut keeps only what lies before the cut.
 */
#include "DemoFleet.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr qint64 CMinute = 60;
constexpr qint64 CHour = 60 * CMinute;
constexpr qint64 CDay = 24 * CHour;
// Serves as "no limit" for budgets, curfews and best-distance searches; a quarter of the maximum
// leaves room to add clock values to it without overflow.
constexpr qint64 CNever = std::numeric_limits<qint64>::max() / 4;

// Compared against TPosition::FPlate throughout to tell home from abroad.
const QString CHome = QStringLiteral("CZ");
// Nobody sleeps in the cab this close to the depot.
constexpr qint64 CHomeStretch = 2 * CHour;

// ---------------------------------------------------------------------------
// Where the trucks go.

struct TSite {
  const char *FPlate;
  const char *FTown;
  const char *FStreet;
  double FLat;
  double FLon;
};

// Start and end point of every tour and of every working day at home.
const TSite CDepot = {"CZ", "Humpolec", "Průmyslová 1260", 49.5399, 15.3721};

// Loading and unloading places of the haulier's customers.
const TSite CCustomers[] = {
    {"CZ", "Praha", "Průmyslová 1472", 50.0905, 14.5480},
    {"CZ", "Brno", "Vídeňská 297", 49.1550, 16.5870},
    {"CZ", "Plzeň", "Borská 2985", 49.7290, 13.3520},
    {"CZ", "Ostrava", "Místecká 1116", 49.8030, 18.2690},
    {"CZ", "Mladá Boleslav", "Václava Klementa 869", 50.4240, 14.9140},
    {"CZ", "Kolín", "Ovčárecká 314", 50.0280, 15.1900},
    {"CZ", "Pardubice", "Hůrka 1803", 50.0310, 15.7780},
    {"CZ", "České Budějovice", "Okružní 1144", 48.9940, 14.4620},
    {"CZ", "Zlín", "Třída Tomáše Bati 5267", 49.2180, 17.6560},
    {"CZ", "Olomouc", "Hodolanská 413", 49.5930, 17.2760},
    {"CZ", "Jihlava", "Hruškové Dvory 105", 49.4180, 15.6090},
    {"CZ", "Hradec Králové", "Pražská 293", 50.2030, 15.7900},
    {"D", "Nürnberg", "Hafenstraße 20", 49.4060, 11.0380},
    {"D", "München", "Frankfurter Ring 81", 48.1850, 11.5840},
    {"D", "Regensburg", "Osthafen 4", 49.0270, 12.1420},
    {"D", "Stuttgart", "Hafenbahnstraße 22", 48.7910, 9.2390},
    {"D", "Frankfurt am Main", "Hanauer Landstraße 291", 50.1150, 8.7360},
    {"D", "Köln", "Eifeltor 2", 50.9000, 6.9380},
    {"D", "Hamburg", "Altenwerder Damm 20", 53.5020, 9.9260},
    {"D", "Berlin", "Großbeerenstraße 169", 52.3930, 13.3680},
    {"D", "Leipzig", "Radefelder Allee 20", 51.4150, 12.2680},
    {"D", "Mannheim", "Industriehafen 7", 49.5140, 8.4640},
    {"D", "Dresden", "Magdeburger Straße 58", 51.0640, 13.7030},
    {"D", "Ingolstadt", "Ettinger Straße 107", 48.7770, 11.4090},
    {"A", "Wien", "Slamastraße 30", 48.1440, 16.3300},
    {"A", "Linz", "Hafenstraße 47", 48.3130, 14.3070},
    {"A", "Graz", "Puchstraße 85", 47.0360, 15.4480},
    {"A", "Salzburg", "Bayernstraße 8", 47.8150, 13.0150},
    {"A", "Innsbruck", "Grabenweg 68", 47.2660, 11.4290},
    {"A", "Wels", "Terminalstraße 10", 48.1720, 14.0370},
    {"SK", "Bratislava", "Vajnorská 100", 48.1760, 17.1580},
    {"SK", "Trnava", "Priemyselná 2", 48.3600, 17.6200},
    {"SK", "Žilina", "Priemyselný park 1", 49.2190, 18.8640},
    {"SK", "Nitra", "Jaguarová 1", 48.3350, 18.0290},
    {"PL", "Wrocław", "Bierutowska 57", 51.1270, 17.1060},
    {"PL", "Katowice", "Porcelanowa 23", 50.2420, 19.0440},
    {"PL", "Poznań", "Głogowska 432", 52.3720, 16.8650},
    {"PL", "Kraków", "Półłanki 64", 50.0330, 20.0340},
    {"PL", "Gliwice", "Sowińskiego 14", 50.3140, 18.6270},
    {"PL", "Warszawa", "Annopol 3", 52.3090, 21.0440},
    {"H", "Győr", "Ipari Park 1", 47.6660, 17.7000},
    {"H", "Budapest", "Weiss Manfréd út 5", 47.4330, 19.0700},
    {"H", "Székesfehérvár", "Berényi út 72", 47.2050, 18.4330},
    {"H", "Kecskemét", "Mercedes út 1", 46.9250, 19.7420},
    {"NL", "Rotterdam", "Waalhaven Oostzijde 60", 51.8940, 4.4420},
    {"NL", "Venlo", "Celsiusweg 26", 51.3750, 6.1400},
    {"NL", "Eindhoven", "Flight Forum 40", 51.4530, 5.4070},
    {"NL", "Tilburg", "Kraaivenstraat 10", 51.5830, 5.0370},
    {"NL", "Amsterdam", "Westhavenweg 60", 52.4060, 4.8190},
    {"B", "Antwerpen", "Noorderlaan 111", 51.2730, 4.3500},
    {"B", "Gent", "Kennedylaan 4", 51.1300, 3.7920},
    {"B", "Herstal", "Rue de Milmort 690", 50.6750, 5.6190},
    {"B", "Vilvoorde", "Industrieweg 2", 50.9290, 4.4290},
    {"B", "Genk", "Hermesstraat 1", 50.9900, 5.5000},
    {"F", "Strasbourg", "Rue du Port du Rhin 10", 48.5700, 7.7900},
    {"F", "Metz", "Rue des Garennes 2", 49.1020, 6.1780},
    {"F", "Lyon", "Rue Fernand Forest 12", 45.7300, 4.8420},
    {"F", "Rungis", "Avenue de Flandre 1", 48.7500, 2.3540},
    {"F", "Lesquin", "Rue des Saules 5", 50.5890, 3.1110},
    {"F", "Mulhouse", "Rue de l'Ile Napoléon 14", 47.7780, 7.3770},
    {"F", "Reims", "Rue Clément Ader 3", 49.2640, 4.0540},
    {"I", "Verona", "Via Sommacampagna 61", 45.4100, 10.9300},
    {"I", "Segrate", "Via Cassanese 224", 45.4870, 9.2900},
    {"I", "Bologna", "Interporto Blocco 8", 44.6060, 11.3970},
    {"I", "Trento", "Via Innsbruck 13", 46.1080, 11.1110},
    {"I", "Orbassano", "Strada Torino 43", 45.0060, 7.5450},
    {"I", "Padova", "Corso Stati Uniti 18", 45.3980, 11.9350},
    {"CH", "Basel", "Hafenstrasse 25", 47.5880, 7.5900},
    {"CH", "Zürich", "Hardturmstrasse 161", 47.3930, 8.5050},
    {"CH", "Bern", "Wankdorffeldstrasse 98", 46.9620, 7.4660},
    {"CH", "Oftringen", "Industriestrasse 10", 47.3130, 7.9230},
    {"SLO", "Ljubljana", "Letališka cesta 16", 46.0650, 14.5510},
    {"SLO", "Maribor", "Ptujska cesta 184", 46.5350, 15.6790},
    {"SLO", "Celje", "Mariborska cesta 7", 46.2410, 15.2750},
    {"SLO", "Koper", "Vojkovo nabrežje 38", 45.5620, 13.7420},
};

// A named point without a street, used only to name positions along the way.
struct TTown {
  const char *FPlate;
  const char *FTown;
  double FLat;
  double FLon;
};

// Further towns that name a position on the way (rest places, midnights).
const TTown CTowns[] = {
    {"CZ", "Humpolec", 49.541, 15.359},
    {"CZ", "Velké Meziříčí", 49.355, 16.012},
    {"CZ", "Praha", 50.075, 14.438},
    {"CZ", "Rokycany", 49.743, 13.595},
    {"CZ", "Beroun", 49.964, 14.072},
    {"CZ", "Mikulov", 48.806, 16.637},
    {"CZ", "Břeclav", 48.759, 16.882},
    {"CZ", "Přerov", 49.455, 17.451},
    {"CZ", "Frýdek-Místek", 49.683, 18.350},
    {"CZ", "Náchod", 50.417, 16.163},
    {"CZ", "Liberec", 50.767, 15.056},
    {"CZ", "Ústí nad Labem", 50.661, 14.032},
    {"CZ", "Lovosice", 50.515, 14.051},
    {"CZ", "Tábor", 49.414, 14.658},
    {"CZ", "Havlíčkův Brod", 49.608, 15.581},
    {"CZ", "Karlovy Vary", 50.231, 12.872},
    {"CZ", "Cheb", 50.080, 12.370},
    {"CZ", "Domažlice", 49.440, 12.930},
    {"CZ", "Uherské Hradiště", 49.070, 17.460},
    {"CZ", "Valašské Meziříčí", 49.472, 17.971},
    {"D", "Amberg", 49.445, 11.858},
    {"D", "Weiden in der Oberpfalz", 49.676, 12.156},
    {"D", "Hof", 50.313, 11.912},
    {"D", "Bayreuth", 49.945, 11.576},
    {"D", "Würzburg", 49.791, 9.953},
    {"D", "Heilbronn", 49.142, 9.219},
    {"D", "Karlsruhe", 49.006, 8.403},
    {"D", "Ulm", 48.401, 9.987},
    {"D", "Augsburg", 48.370, 10.898},
    {"D", "Deggendorf", 48.835, 12.960},
    {"D", "Passau", 48.574, 13.461},
    {"D", "Kassel", 51.312, 9.479},
    {"D", "Hannover", 52.375, 9.732},
    {"D", "Bielefeld", 52.030, 8.532},
    {"D", "Osnabrück", 52.279, 8.047},
    {"D", "Dortmund", 51.514, 7.468},
    {"D", "Duisburg", 51.434, 6.762},
    {"D", "Koblenz", 50.356, 7.594},
    {"D", "Kaiserslautern", 49.444, 7.769},
    {"D", "Freiburg im Breisgau", 47.999, 7.842},
    {"D", "Erfurt", 50.978, 11.029},
    {"D", "Chemnitz", 50.828, 12.921},
    {"D", "Magdeburg", 52.121, 11.628},
    {"D", "Bremen", 53.079, 8.801},
    {"D", "Rosenheim", 47.857, 12.128},
    {"D", "Cottbus", 51.757, 14.329},
    {"A", "St. Pölten", 48.204, 15.626},
    {"A", "Amstetten", 48.122, 14.872},
    {"A", "Villach", 46.614, 13.849},
    {"A", "Klagenfurt", 46.624, 14.308},
    {"A", "Bregenz", 47.503, 9.747},
    {"A", "Wörgl", 47.489, 12.063},
    {"A", "Liezen", 47.567, 14.240},
    {"A", "Leoben", 47.383, 15.094},
    {"A", "Horn", 48.663, 15.656},
    {"A", "Hollabrunn", 48.563, 16.082},
    {"A", "Freistadt", 48.511, 14.504},
    {"A", "Bruck an der Leitha", 48.026, 16.779},
    {"A", "Wiener Neustadt", 47.815, 16.244},
    {"SK", "Trenčín", 48.894, 18.044},
    {"SK", "Považská Bystrica", 49.121, 18.421},
    {"SK", "Senec", 48.219, 17.400},
    {"SK", "Malacky", 48.436, 17.018},
    {"SK", "Martin", 49.066, 18.923},
    {"SK", "Ružomberok", 49.075, 19.303},
    {"SK", "Dolný Kubín", 49.209, 19.296},
    {"SK", "Nové Zámky", 47.986, 18.162},
    {"SK", "Piešťany", 48.591, 17.834},
    {"PL", "Opole", 50.675, 17.921},
    {"PL", "Legnica", 51.207, 16.155},
    {"PL", "Zielona Góra", 51.935, 15.506},
    {"PL", "Bielsko-Biała", 49.822, 19.058},
    {"PL", "Częstochowa", 50.812, 19.120},
    {"PL", "Łódź", 51.759, 19.456},
    {"PL", "Piotrków Trybunalski", 51.405, 19.703},
    {"PL", "Rybnik", 50.102, 18.546},
    {"PL", "Świebodzin", 52.247, 15.532},
    {"PL", "Nowy Targ", 49.477, 20.032},
    {"PL", "Kłodzko", 50.435, 16.661},
    {"H", "Mosonmagyaróvár", 47.867, 17.270},
    {"H", "Tatabánya", 47.585, 18.394},
    {"H", "Siófok", 46.904, 18.058},
    {"H", "Zalaegerszeg", 46.842, 16.844},
    {"H", "Veszprém", 47.093, 17.911},
    {"H", "Szombathely", 47.231, 16.621},
    {"H", "Nagykanizsa", 46.453, 16.991},
    {"NL", "Arnhem", 51.985, 5.899},
    {"NL", "Utrecht", 52.091, 5.122},
    {"NL", "Breda", 51.589, 4.776},
    {"NL", "Nijmegen", 51.842, 5.853},
    {"NL", "Hengelo", 52.266, 6.793},
    {"NL", "Apeldoorn", 52.211, 5.969},
    {"NL", "Roermond", 51.194, 5.987},
    {"B", "Hasselt", 50.930, 5.338},
    {"B", "Leuven", 50.879, 4.700},
    {"B", "Mechelen", 51.025, 4.477},
    {"B", "Kortrijk", 50.828, 3.265},
    {"B", "Namur", 50.467, 4.872},
    {"B", "Eupen", 50.629, 6.036},
    {"B", "Brugge", 51.209, 3.225},
    {"F", "Nancy", 48.692, 6.184},
    {"F", "Dijon", 47.322, 5.041},
    {"F", "Besançon", 47.238, 6.024},
    {"F", "Beaune", 47.025, 4.840},
    {"F", "Mâcon", 46.307, 4.828},
    {"F", "Valenciennes", 50.357, 3.523},
    {"F", "Arras", 50.291, 2.777},
    {"F", "Saint-Quentin", 49.847, 3.287},
    {"F", "Colmar", 48.079, 7.358},
    {"F", "Chambéry", 45.564, 5.918},
    {"F", "Grenoble", 45.188, 5.724},
    {"F", "Nice", 43.710, 7.262},
    {"F", "Troyes", 48.297, 4.074},
    {"F", "Châlons-en-Champagne", 48.957, 4.365},
    {"F", "Paris", 48.857, 2.352},
    {"I", "Bolzano", 46.498, 11.355},
    {"I", "Brescia", 45.541, 10.212},
    {"I", "Bergamo", 45.698, 9.677},
    {"I", "Udine", 46.071, 13.235},
    {"I", "Piacenza", 45.052, 9.693},
    {"I", "Alessandria", 44.912, 8.615},
    {"I", "Genova", 44.406, 8.946},
    {"I", "Vicenza", 45.545, 11.535},
    {"I", "Modena", 44.647, 10.925},
    {"I", "Novara", 45.445, 8.622},
    {"I", "Savona", 44.309, 8.477},
    {"I", "Mestre", 45.483, 12.240},
    {"I", "Trieste", 45.650, 13.777},
    {"CH", "Olten", 47.350, 7.903},
    {"CH", "Luzern", 47.050, 8.309},
    {"CH", "Bellinzona", 46.195, 9.024},
    {"CH", "Lugano", 46.004, 8.951},
    {"CH", "Winterthur", 47.500, 8.724},
    {"CH", "St. Gallen", 47.424, 9.376},
    {"CH", "Göschenen", 46.667, 8.587},
    {"SLO", "Kranj", 46.239, 14.356},
    {"SLO", "Novo mesto", 45.804, 15.169},
    {"SLO", "Postojna", 45.775, 14.213},
    {"SLO", "Ptuj", 46.420, 15.870},
    {"SLO", "Murska Sobota", 46.662, 16.166},
};

// A border crossing: the town and road on each side, and where it lies.
struct TCrossing {
  const char *FPlateA;
  const char *FTownA;
  const char *FRoadA;
  const char *FPlateB;
  const char *FTownB;
  const char *FRoadB;
  double FLat;
  double FLon;
};

// Both sides of a crossing share one coordinate pair, so switching from side A to side B costs no
// distance or time.
const TCrossing CCrossings[] = {
    {"CZ", "Rozvadov", "D5", "D", "Waidhaus", "A6", 49.6630, 12.5560},
    {"CZ", "Krásný Les", "D8", "D", "Breitenau", "A17", 50.7950, 13.9170},
    {"CZ", "Folmava", "I/26", "D", "Furth im Wald", "B20", 49.3080, 12.8640},
    {"CZ", "Pomezí nad Ohří", "I/6", "D", "Schirnding", "B303", 50.0720, 12.2290},
    {"CZ", "Dolní Dvořiště", "I/3", "A", "Wullowitz", "S10", 48.6220, 14.4560},
    {"CZ", "Mikulov", "I/52", "A", "Drasenhofen", "A5", 48.7800, 16.6390},
    {"CZ", "Hatě", "I/38", "A", "Kleinhaugsdorf", "B303", 48.7830, 16.0560},
    {"CZ", "Lanžhot", "D2", "SK", "Brodské", "D2", 48.6930, 16.9920},
    {"CZ", "Starý Hrozenkov", "I/50", "SK", "Drietoma", "I/50", 48.9640, 17.8400},
    {"CZ", "Mosty u Jablunkova", "I/11", "SK", "Svrčinovec", "I/11", 49.4950, 18.8080},
    {"CZ", "Náchod", "I/33", "PL", "Kudowa-Zdrój", "DK8", 50.4250, 16.1920},
    {"CZ", "Věřňovice", "D1", "PL", "Gorzyczki", "A1", 49.9290, 18.3680},
    {"CZ", "Chotěbuz", "I/48", "PL", "Cieszyn", "S52", 49.7720, 18.5960},
    {"CZ", "Harrachov", "I/10", "PL", "Jakuszyce", "DK3", 50.8140, 15.4170},
    {"D", "Pocking", "A3", "A", "Suben", "A8", 48.4550, 13.4300},
    {"D", "Kiefersfelden", "A93", "A", "Kufstein", "A12", 47.6150, 12.1920},
    {"D", "Piding", "A8", "A", "Wals", "A1", 47.7720, 12.9410},
    {"D", "Lindau", "A96", "A", "Hörbranz", "A14", 47.5440, 9.7270},
    {"D", "Bad Bentheim", "A30", "NL", "Oldenzaal", "A1", 52.3050, 7.0190},
    {"D", "Kaldenkirchen", "A61", "NL", "Venlo", "A74", 51.3320, 6.1900},
    {"D", "Emmerich am Rhein", "A3", "NL", "Zevenaar", "A12", 51.8720, 6.1490},
    {"D", "Aachen", "A44", "B", "Eynatten", "E40", 50.7170, 6.1120},
    {"D", "Saarbrücken", "A6", "F", "Forbach", "A320", 49.2000, 6.9600},
    {"D", "Kehl", "B28", "F", "Strasbourg", "A35", 48.5750, 7.7990},
    {"D", "Neuenburg am Rhein", "A5", "F", "Ottmarsheim", "A36", 47.8000, 7.5420},
    {"D", "Weil am Rhein", "A5", "CH", "Basel", "A2", 47.5930, 7.6070},
    {"D", "Frankfurt (Oder)", "A12", "PL", "Świecko", "A2", 52.3110, 14.5890},
    {"D", "Ludwigsdorf", "A4", "PL", "Jędrzychowice", "A4", 51.1500, 15.0280},
    {"A", "Brenner", "A13", "I", "Brennero", "A22", 47.0040, 11.5060},
    {"A", "Arnoldstein", "A2", "I", "Tarvisio", "A23", 46.5300, 13.6950},
    {"A", "Rosenbach", "A11", "SLO", "Hrušica", "A2", 46.4650, 14.0280},
    {"A", "Spielfeld", "A9", "SLO", "Šentilj", "A1", 46.6930, 15.6440},
    {"A", "Nickelsdorf", "A4", "H", "Hegyeshalom", "M1", 47.9030, 17.0860},
    {"A", "Kittsee", "A6", "SK", "Jarovce", "D4", 48.0770, 17.0750},
    {"A", "Hohenems", "A14", "CH", "Diepoldsau", "A13", 47.3700, 9.6560},
    {"SK", "Rusovce", "D2", "H", "Rajka", "M15", 47.9950, 17.1900},
    {"SK", "Komárno", "I/64", "H", "Komárom", "13", 47.7520, 18.1180},
    {"SK", "Trstená", "I/59", "PL", "Chyżne", "DK7", 49.4050, 19.6110},
    {"H", "Tornyiszentmiklós", "M70", "SLO", "Pince", "A5", 46.5470, 16.4970},
    {"I", "Fernetti", "RA14", "SLO", "Sežana", "A3", 45.6990, 13.8270},
    {"I", "Como", "A9", "CH", "Chiasso", "A2", 45.8400, 9.0270},
    {"I", "Ventimiglia", "A10", "F", "Menton", "A8", 43.7910, 7.5300},
    {"I", "Bardonecchia", "A32", "F", "Modane", "A43", 45.1400, 6.6960},
    {"F", "Neuville-en-Ferrain", "A22", "B", "Rekkem", "E17", 50.7550, 3.1450},
    {"F", "Saint-Louis", "A35", "CH", "Basel", "A3", 47.5850, 7.5650},
    {"NL", "Hazeldonk", "A16", "B", "Meer", "E19", 51.4930, 4.7450},
};

// What a position on the way is called in each country: a rest place, a road.
struct TRoadWords {
  const char *FPlate;
  const char *FRestPlace;
  const char *FRoad;
};

// Looked up by plate in WayPosition; a country missing here gets an empty street field.
const TRoadWords CRoadWords[] = {
    {"CZ", "Odpočívka", "Silnice"},
    {"D", "Rastplatz", "Autobahn"},
    {"A", "Rastplatz", "Autobahn"},
    {"SK", "Odpočívadlo", "Diaľnica"},
    {"PL", "MOP", "Autostrada"},
    {"H", "Pihenőhely", "Autópálya"},
    {"NL", "Verzorgingsplaats", "Snelweg"},
    {"B", "Parking", "Autosnelweg"},
    {"F", "Aire de repos", "Autoroute"},
    {"I", "Area di servizio", "Autostrada"},
    {"CH", "Raststätte", "Autobahn"},
    {"SLO", "Počivališče", "Avtocesta"},
};

// A tour abroad: the countries in the order driven through, each with the
// number of customers visited there (0: only driven through). Consecutive
// countries share a border; the tour starts and ends at home.
struct TLeg {
  const char *FPlate;
  int FStops;
};

// Indexed by PlanTour. Each route starts at home implicitly, and PlanSteps appends the final
// crossing back into the home country.
const std::vector<std::vector<TLeg>> CRoutes = {
    {{"D", 2}},
    {{"A", 2}},
    {{"PL", 2}},
    {{"SK", 1}, {"H", 2}, {"A", 0}},
    {{"D", 1}, {"NL", 2}, {"D", 0}},
    {{"D", 1}, {"B", 1}, {"F", 2}, {"D", 0}},
    {{"A", 1}, {"I", 2}, {"A", 0}},
    {{"A", 0}, {"SLO", 1}, {"I", 2}, {"CH", 1}, {"D", 1}},
    {{"D", 1}, {"F", 2}, {"CH", 1}, {"D", 0}},
    {{"SK", 1}, {"PL", 2}},
    {{"D", 1}, {"NL", 1}, {"B", 1}, {"F", 2}, {"D", 1}},
    {{"PL", 1}, {"D", 2}},
    {{"D", 2}, {"A", 1}},
    {{"A", 1}, {"H", 1}, {"SK", 1}},
    {{"D", 1}, {"F", 1}, {"I", 2}, {"A", 0}},
};
// The routes long enough for a crew that drives day and night.
const int CLongRoutes[] = {5, 7, 8, 10, 14};

// ---------------------------------------------------------------------------
// Who drives what.

const char *const CDvorak = "Jiří Dvořák";
const char *const CCerny = "Petr Černý";
const char *const CStastny = "Tomáš Šťastný";
const char *const CHorak = "Lukáš Horák";
const char *const CKucera = "Zdeněk Kučera";

struct TDemoVehicle {
  const char *FId;
  const char *FPlateNumber;
  const char *FName;
  const char *FVin;
  int FOdometer;
};

// Indexed by vehicle number 0 to 2. FOdometer is the starting kilometre reading that the run
// counts up from.
const TDemoVehicle CVehicles[] = {
    {"3101", "4J7 2315", "Scania R450", "YS2R4X20005377144", 412870},
    {"3102", "5J1 8042", "Volvo FH 500", "YV2RT40A7KB912443", 287455},
    {"3103", "6J3 4476", "DAF XF 480", "XLRTEH4300G331870", 158302},
};
const char *const COwner = "Zelvan Trans s.r.o.";

// Emitted unchanged as driver list lines: a header line, a column line, then one pipe-separated
// line per driver.
const char *const CDriverLines[] = {
    "Zelvan Trans s.r.o.|Řidiči|5",
    "Skupina|Č.|Jméno|Karta|Telefon|Řidičský průkaz|Platnost|Stav|ID",
    "Dálková doprava|1|Jiří Dvořák|CZ10000018271|+420 605 118 247|EF "
    "482113|2031-05-31|aktivní|7001",
    "Dálková doprava|2|Petr Černý|CZ10000022904|+420 731 402 665|EF 517320|2029-11-30|aktivní|7002",
    "Dálková doprava|3|Tomáš Šťastný|CZ10000031177|+420 777 238 091|EH 129874|2030-08-31|aktivní|"
    "7003",
    "Záskok|4|Lukáš Horák|CZ10000040512|+420 603 954 310|EG 730015|2028-02-29|aktivní|7004",
    "Dálková doprava|5|Zdeněk Kučera|CZ10000052289|+420 728 660 147|EF 902466|2032-04-30|aktivní|"
    "7005",
};

// ---------------------------------------------------------------------------
// Places and times.

struct TPosition {
  QString FPlate;
  QString FTown;
  QString FStreet;
  double FLat = 0;
  double FLon = 0;
};

TPosition SitePosition(const TSite &ASite) {
  return {QString::fromUtf8(ASite.FPlate), QString::fromUtf8(ASite.FTown),
          QString::fromUtf8(ASite.FStreet), ASite.FLat, ASite.FLon};
}

// Haversine great-circle distance in kilometres on a sphere of radius 6371 km. For example, one
// degree of latitude gives about 111.2 km.
double DistanceKm(double ALat1, double ALon1, double ALat2, double ALon2) {
  constexpr double CRadian = 3.14159265358979323846 / 180.0;
  const double LDLat = (ALat2 - ALat1) * CRadian;
  const double LDLon = (ALon2 - ALon1) * CRadian;
  const double LA = std::sin(LDLat / 2) * std::sin(LDLat / 2) +
                    std::cos(ALat1 * CRadian) * std::cos(ALat2 * CRadian) * std::sin(LDLon / 2) *
                        std::sin(LDLon / 2);
  return 6371.0 * 2 * std::atan2(std::sqrt(LA), std::sqrt(1 - LA));
}

double DistanceKm(const TPosition &AFrom, const TPosition &ATo) {
  return DistanceKm(AFrom.FLat, AFrom.FLon, ATo.FLat, ATo.FLon);
}

// Roads are longer than the straight line.
double RoadKm(const TPosition &AFrom, const TPosition &ATo) {
  // A fixed 25 percent detour: 100 km in a straight line counts as 125 km of road.
  return 1.25 * DistanceKm(AFrom, ATo);
}

struct TNamedPoint {
  QString FPlate;
  QString FTown;
  double FLat;
  double FLon;
};

// Built once on the first call and kept for the life of the program. Each crossing contributes two
// points, one per country, at the same coordinates, so a crossing town can name positions on
// either side.
const QList<TNamedPoint> &NamedPoints() {
  static const QList<TNamedPoint> LPoints = [] {
    QList<TNamedPoint> LResult;
    for (const TSite &LSite : CCustomers)
      LResult.append({QString::fromUtf8(LSite.FPlate), QString::fromUtf8(LSite.FTown), LSite.FLat,
                      LSite.FLon});
    for (const TTown &LTown : CTowns)
      LResult.append({QString::fromUtf8(LTown.FPlate), QString::fromUtf8(LTown.FTown), LTown.FLat,
                      LTown.FLon});
    for (const TCrossing &LCrossing : CCrossings) {
      LResult.append({QString::fromUtf8(LCrossing.FPlateA), QString::fromUtf8(LCrossing.FTownA),
                      LCrossing.FLat, LCrossing.FLon});
      LResult.append({QString::fromUtf8(LCrossing.FPlateB), QString::fromUtf8(LCrossing.FTownB),
                      LCrossing.FLat, LCrossing.FLon});
    }
    return LResult;
  }();
  return LPoints;
}

// Only points with the given plate are considered, so a position near a border is named after a
// town of its own country. Returns an empty string if no point carries that plate.
QString NearestTown(const QString &APlate, double ALat, double ALon) {
  QString LTown;
  double LBest = CNever;
  for (const TNamedPoint &LPoint : NamedPoints()) {
    const double LDistance = DistanceKm(ALat, ALon, LPoint.FLat, LPoint.FLon);
    if (LPoint.FPlate == APlate && LDistance < LBest) {
      LBest = LDistance;
      LTown = LPoint.FTown;
    }
  }
  return LTown;
}

// A position on the way, named after the nearest town of its country.
TPosition WayPosition(const QString &APlate, double ALat, double ALon, bool AResting) {
  QString LStreet;
  for (const TRoadWords &LWords : CRoadWords) {
    if (APlate == QLatin1String(LWords.FPlate))
      LStreet = QString::fromUtf8(AResting ? LWords.FRestPlace : LWords.FRoad);
  }
  return {APlate, NearestTown(APlate, ALat, ALon), LStreet, ALat, ALon};
}

// A plate matching neither side is treated as side B; CrossInto relies on Connects to discard such
// crossings.
TPosition CrossingSide(const TCrossing &ACrossing, const QString &APlate) {
  const bool LSideA = APlate == QLatin1String(ACrossing.FPlateA);
  return {APlate, QString::fromUtf8(LSideA ? ACrossing.FTownA : ACrossing.FTownB),
          QString::fromUtf8(LSideA ? ACrossing.FRoadA : ACrossing.FRoadB), ACrossing.FLat,
          ACrossing.FLon};
}

// Direction does not matter: a crossing listed as CZ/D also connects D to CZ.
bool Connects(const TCrossing &ACrossing, const QString &AFrom, const QString &ATo) {
  const QLatin1String LA(ACrossing.FPlateA), LB(ACrossing.FPlateB);
  return (AFrom == LA && ATo == LB) || (AFrom == LB && ATo == LA);
}

// The clock counts seconds from 1899-12-30 00:00, the day zero of the
// service's dates, in the local wall-clock time the service writes.
QDate DateOfClock(qint64 AClock) {
  // Integer division gives the day for any clock at or after day zero; the remainder is TimeOfDay.
  return DateTimeEpoch().addDays(AClock / CDay);
}

qint64 ClockAt(const QDate &ADate, qint64 ATimeOfDay) {
  return DateTimeEpoch().daysTo(ADate) * CDay + ATimeOfDay;
}

qint64 TimeOfDay(qint64 AClock) {
  return AClock % CDay;
}

// Formats a clock as yyyy-MM-dd hh:mm:ss. For instance, 3 days plus 3725 seconds after day zero
// gives 1900-01-02 01:02:05.
QString Stamp(qint64 AClock) {
  const QDate LDate = DateOfClock(AClock);
  const qint64 LSecs = TimeOfDay(AClock);
  return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", LDate.year(), LDate.month(),
                           LDate.day(), int(LSecs / CHour), int(LSecs / CMinute % 60),
                           int(LSecs % 60));
}

// Hours are not wrapped at 24, so a stop of 27 hours and 30 minutes prints as 27:30.
QString DurationText(qint64 ASecs) {
  return QString::asprintf("%d:%02d", int(ASecs / CHour), int(ASecs / CMinute % 60));
}

// Customers work Monday to Friday 06:00-20:00 and Saturday 06:00-12:00.
qint64 NextOpening(qint64 AClock) {
  // Walks forward day by day. It returns AClock itself if the customer is open, the same day's
  // 06:00 if AClock is earlier than that, and otherwise jumps to the next midnight and tries
  // again. Example: Saturday 13:00 is past the 12:00 close and Sunday is skipped, so the result is
  // Monday 06:00.
  for (;;) {
    const QDate LDay = DateOfClock(AClock);
    const int LWeekDay = LDay.dayOfWeek();
    const qint64 LClose = ClockAt(LDay, LWeekDay == 6 ? 12 * CHour : 20 * CHour);
    if (LWeekDay != 7 && AClock < LClose)
      return std::max(AClock, ClockAt(LDay, 6 * CHour));
    AClock = ClockAt(LDay.addDays(1), 0);
  }
}

// ---------------------------------------------------------------------------
// One vehicle's year.

enum TCrewKind { ckSolo, ckSwap, ckCrew };

// One step of a tour: a border into FEnter, heading for FSite, or (FEnter
// empty) a visit to the customer at FSite.
struct TStep {
  QString FEnter;
  TPosition FSite;
};

// Everything decided before a tour starts; RunTour replays it, drawing further random numbers only
// for timing and small variations.
struct TTourPlan {
  int FIndex = 0;
  TCrewKind FKind = ckSolo;
  QString FDriver;
  QString FSecondDriver; // the relief abroad (ckSwap) or the co-driver (ckCrew)
  QList<TStep> FSteps;
  TPosition FExportSite;
  TPosition FImportSite;
  qint64 FDeparture = 0;
  bool FNightStart = false; // leaves on Sunday night, loaded the week before
  // Set for tours 5, 13, 21 and so on; the first customer visit abroad then emits one unusable
  // record.
  bool FMalformed = false;
};

// FFirst and FLast let LinesBeforeCut decide whether a line falls wholly, partly or not at all
// before the cut.
struct TGeneratedLine {
  QStringList FFields;
  qint64 FFirst; // the earliest and latest time the line names
  qint64 FLast;
};

// Simulates one truck. Its members form one state walked forward in time: the clock, position and
// odometer only ever move on, and the driving counters are reset only by StartDuty, AddStop and
// Rest.
class TVehicleRun {
public:
  TVehicleRun(int AVehicle, qint64 AStart, qint64 ACut);
  QStringList Run();

private:
  TTourPlan PlanTour(int AIndex);
  void PlanDrivers(TTourPlan &APlan);
  qint64 PlanDeparture(int AIndex, bool ANight);
  QList<TStep> PlanSteps(const std::vector<TLeg> &ARoute, bool ACrew, const TPosition &AImport);
  bool CustomersLeft(const QString &APlate, const QStringList &AUsed) const;
  TPosition RandomCustomer(const QString &APlate, QStringList &AUsed);

  void StayAtHome(const TTourPlan &APlan);
  void WorkADayAtHome(const TTourPlan &APlan);
  void RunTour(const TTourPlan &APlan);
  void AfterFirstVisitAbroad(const TTourPlan &APlan);
  void ReturnHome(const TTourPlan &APlan);
  void CrossInto(const QString &APlate, const TPosition &ANext);
  void VisitCustomer(const TPosition &ASite);

  // Drives straight to ATarget, resting on the way as the rules demand; with
  // no more than APushOn left the driver carries on to the target.
  void DriveTo(const TPosition &ATarget, qint64 APushOn = 20 * CMinute);
  void Advance(qint64 ASecs, double AKm);
  // True once the truck is back in the home country on the run to the depot, or all day during
  // home work; it lifts the duty budget and the curfew.
  bool OnHomeRun() const { return FHomeRun && FPos.FPlate == CHome; }
  // Back in the home country nobody stops for the night short of home.
  qint64 Budget() const { return OnHomeRun() ? CNever : FBudget; }
  bool IsBanned(qint64 AClock) const;
  qint64 SecondsUntilBan() const;
  qint64 SecondsUntilRest() const;
  bool DutyOver(qint64 AClock) const;
  void StartDuty(qint64 AClock);
  void Rest(const TPosition &AHere);
  qint64 RestEnd(qint64 AFrom);

  // Empty while the card is forgotten, so lines written then carry no driver.
  QString Driver() const { return FCardForgotten ? QString() : FDriver; }
  void AddStop(qint64 AFrom, qint64 ATo, const TPosition &APlace, bool AAsEvents,
               const QString &ADriver);
  void AddLine(const QString &AStart, const QString &AEnd, qint64 ADuration,
               const TPosition &APlace, const char *ACode, const QString &ADriver, qint64 AFirst,
               qint64 ALast);
  void AddMalformedLine();
  QStringList LinesBeforeCut() const;

  // Inclusive on both ends: Rand(1, 4) yields 1, 2, 3 or 4.
  int Rand(int ALow, int AHigh) {
    return ALow + static_cast<int>(FRandom.bounded(static_cast<quint32>(AHigh - ALow + 1)));
  }
  // True for draws 1 to APercent out of 100; Chance(35) is a 35 percent chance.
  bool Chance(int APercent) { return Rand(1, 100) <= APercent; }

  const int FVehicle;
  const qint64 FCut;
  // Three days after the Friday start, i.e. the Monday on which the first tour departs.
  const QDate FFirstMonday;
  const TPosition FDepot = SitePosition(CDepot);
  QRandomGenerator FRandom;
  QList<TGeneratedLine> FLines;

  // Simulated time in seconds since day zero.
  qint64 FClock;
  TPosition FPos;
  double FOdometer;
  // Distance and driving time since the last written line; they give each line its km and average
  // speed, and AddLine resets them.
  double FKmSinceLine = 0;
  qint64 FDriveSinceLine = 0;

  QString FDriver;
  QString FSecondDriver;
  bool FCrew = false;
  bool FHomeRun = false;
  bool FCardForgotten = false;
  // Counts solo weekly rests abroad, so that every third one starts with the card forgotten.
  int FWeeklyRests = 0;
  int FMalformedCount = 0;
  // An import load that could not be unloaded on arrival home. It is delivered first on the next
  // working day at home, or before the next tour's export.
  bool FPendingImport = false;
  TPosition FPendingImportSite;

  // Limits for the rest rules: 4.5 hours of driving between breaks, a per-duty driving budget, and
  // a clock time (curfew) after which a solo driver stops for the night.
  qint64 FDrivenSinceBreak = 0;
  qint64 FDrivenInDuty = 0;
  qint64 FBudget = 9 * CHour;
  qint64 FCurfew = CNever;
};

// The generator is seeded from the vehicle index alone. Repeated runs with the same start and cut
// therefore give the same lines, while the three trucks differ.
TVehicleRun::TVehicleRun(int AVehicle, qint64 AStart, qint64 ACut)
    : FVehicle(AVehicle), FCut(ACut), FFirstMonday(DateOfClock(AStart).addDays(3)),
      FRandom(0x2E1A5u + 7919u * static_cast<quint32>(AVehicle)), FClock(AStart), FPos(FDepot),
      FOdometer(CVehicles[AVehicle].FOdometer) {}

// Tours are planned and run until the clock reaches the cut. The last tour usually ends past it,
// and LinesBeforeCut drops or trims what lies beyond.
QStringList TVehicleRun::Run() {
  for (int k = 0; FClock < FCut; ++k) {
    const TTourPlan LPlan = PlanTour(k);
    StayAtHome(LPlan);
    RunTour(LPlan);
  }
  return LinesBeforeCut();
}

// --- planning ---------------------------------------------------------------

TTourPlan TVehicleRun::PlanTour(int AIndex) {
  TTourPlan LPlan;
  LPlan.FIndex = AIndex;
  // The third truck runs every third tour with a crew of two, who leave on
  // Sunday night and drive day and night.
  LPlan.FNightStart = FVehicle == 2 && AIndex % 3 == 0;
  LPlan.FDeparture = PlanDeparture(AIndex, LPlan.FNightStart);
  PlanDrivers(LPlan);
  // A crew draws only from the long routes; every other tour draws from all of CRoutes.
  const int LRoute = LPlan.FKind == ckCrew ? CLongRoutes[Rand(0, int(std::size(CLongRoutes)) - 1)]
                                           : Rand(0, int(CRoutes.size()) - 1);
  // Export and import sites share one used list, so they are always two different home customers.
  QStringList LUsed;
  LPlan.FExportSite = RandomCustomer(CHome, LUsed);
  LPlan.FImportSite = RandomCustomer(CHome, LUsed);
  LPlan.FSteps = PlanSteps(CRoutes[LRoute], LPlan.FKind == ckCrew, LPlan.FImportSite);
  LPlan.FMalformed = AIndex % 8 == 5;
  return LPlan;
}

void TVehicleRun::PlanDrivers(TTourPlan &APlan) {
  // The day three hours after departure decides, so a Sunday 22:00 departure counts as a Monday.
  const QDate LDay = DateOfClock(APlan.FDeparture + 3 * CHour);
  switch (FVehicle) {
  case 0:
    // Every fourth tour the relief driver takes over abroad, except in the
    // summer, when he covers the holidays on the second truck.
    APlan.FDriver = QString::fromUtf8(CDvorak);
    // Tours 2, 6, 10 and so on, in any month outside July to September.
    if (APlan.FIndex % 4 == 2 && (LDay.month() < 7 || LDay.month() > 9)) {
      APlan.FKind = ckSwap;
      APlan.FSecondDriver = QString::fromUtf8(CHorak);
    }
    break;
  case 1:
    // From 1 to 21 August the relief driver takes the second truck.
    APlan.FDriver = QString::fromUtf8(LDay.month() == 8 && LDay.day() <= 21 ? CHorak : CCerny);
    break;
  default:
    if (APlan.FNightStart) {
      APlan.FKind = ckCrew;
      APlan.FDriver = QString::fromUtf8(CStastny);
      APlan.FSecondDriver = QString::fromUtf8(CKucera);
    } else {
      APlan.FDriver = QString::fromUtf8(APlan.FIndex % 3 == 1 ? CStastny : CKucera);
    }
    break;
  }
}

qint64 TVehicleRun::PlanDeparture(int AIndex, bool ANight) {
  // One to four days at home, counted from the day after the return; a tour
  // starts from Monday to Thursday, a crew's on Sunday night.
  const QDate LBase = DateOfClock(FClock).addDays(1);
  QDate LDay;
  if (AIndex == 0) {
    LDay = FFirstMonday.addDays(FVehicle == 1 ? 1 : 0);
  } else if (ANight) {
    LDay = LBase.addDays(1);
    // The Monday on or after the second day following the return day.
    while (LDay.dayOfWeek() != 1)
      LDay = LDay.addDays(1);
  } else {
    LDay = LBase.addDays(Rand(0, 3));
    // A Friday is moved back to Thursday if that is still after the base day; otherwise the loop
    // pushes Friday through Sunday on to Monday. Example: a Wednesday base plus 2 days is Friday,
    // so Thursday; a Friday base plus 0 stays Friday and becomes Monday.
    if (LDay.dayOfWeek() == 5 && LDay > LBase)
      LDay = LDay.addDays(-1);
    while (LDay.dayOfWeek() >= 5)
      LDay = LDay.addDays(1);
  }
  if (ANight)
    return ClockAt(LDay.addDays(-1), 22 * CHour + Rand(0, 40) * CMinute);
  // All other tours leave between 04:30 and 06:30.
  return ClockAt(LDay, Rand(4 * 60 + 30, 6 * 60 + 30) * CMinute);
}

QList<TStep> TVehicleRun::PlanSteps(const std::vector<TLeg> &ARoute, bool ACrew,
                                    const TPosition &AImport) {
  QList<TStep> LSteps;
  QStringList LUsed;
  TPosition LLast = FDepot;
  for (const TLeg &LLeg : ARoute) {
    const QString LPlate = QString::fromUtf8(LLeg.FPlate);
    // A border step into this country; the backward pass below fills in its target.
    LSteps.append({LPlate, {}});
    // A crew covers more ground, so it gets more customers on the way.
    int LStops = 0;
    if (LLeg.FStops > 0)
      LStops = LLeg.FStops + (ACrew ? Rand(1, LLeg.FStops + 1) : Rand(0, LLeg.FStops));
    QList<TPosition> LSites;
    // Stops beyond the country's unused customers are dropped, since RandomCustomer asserts that
    // it has a choice.
    for (int i = 0; i < LStops && CustomersLeft(LPlate, LUsed); ++i)
      LSites.append(RandomCustomer(LPlate, LUsed));
    // The nearest customer next, as a dispatcher would plan it.
    while (!LSites.isEmpty()) {
      // LLast carries over between legs, so a country's first customer is the one nearest the
      // previous country's last stop, or the depot.
      qsizetype LNearest = 0;
      for (qsizetype i = 1; i < LSites.size(); ++i) {
        if (DistanceKm(LLast, LSites[i]) < DistanceKm(LLast, LSites[LNearest]))
          LNearest = i;
      }
      LLast = LSites.takeAt(LNearest);
      LSteps.append({QString(), LLast});
    }
  }
  // The closing step back into the home country.
  LSteps.append({CHome, {}});
  // Each border is chosen on the way to the next customer.
  TPosition LNext = AImport;
  // Walking backwards, each border step gets as target the next customer after it. Borders with no
  // later customer, including the home crossing, head for the import site. Example for legs D 1,
  // NL 2, D 0: the D border aims at the German customer, the NL border at the first Dutch one, and
  // the last D border and the home border at the import site.
  for (qsizetype i = LSteps.size() - 1; i >= 0; --i) {
    if (LSteps[i].FEnter.isEmpty())
      LNext = LSteps[i].FSite;
    else
      LSteps[i].FSite = LNext;
  }
  return LSteps;
}

bool TVehicleRun::CustomersLeft(const QString &APlate, const QStringList &AUsed) const {
  for (const TSite &LSite : CCustomers) {
    // Customers are told apart by town name, so each town appears at most once per used list.
    if (APlate == QLatin1String(LSite.FPlate) && !AUsed.contains(QString::fromUtf8(LSite.FTown)))
      return true;
  }
  return false;
}

TPosition TVehicleRun::RandomCustomer(const QString &APlate, QStringList &AUsed) {
  QList<const TSite *> LChoice;
  for (const TSite &LSite : CCustomers) {
    if (APlate == QLatin1String(LSite.FPlate) && !AUsed.contains(QString::fromUtf8(LSite.FTown)))
      LChoice.append(&LSite);
  }
  Q_ASSERT(!LChoice.isEmpty());
  const TSite *LSite = LChoice[Rand(0, int(LChoice.size()) - 1)];
  AUsed.append(QString::fromUtf8(LSite->FTown));
  return SitePosition(*LSite);
}

// --- at home ----------------------------------------------------------------

void TVehicleRun::StayAtHome(const TTourPlan &APlan) {
  // The truck stands at the depot without a driver card between jobs; on
  // working days before the next tour it serves customers at home.
  for (;;) {
    // Before 02:00 the same day still counts, so a return just after midnight can still work that
    // morning; otherwise the next day is tried. Weekends are skipped.
    QDate LDay = DateOfClock(FClock).addDays(TimeOfDay(FClock) < 2 * CHour ? 0 : 1);
    while (LDay.dayOfWeek() >= 6)
      LDay = LDay.addDays(1);
    const qint64 LMorning = ClockAt(LDay, Rand(5 * 60 + 30, 7 * 60) * CMinute);
    // Home work stops once a working day starting this morning would not end at least eight hours
    // before the departure.
    if (LMorning + 8 * CHour >= APlan.FDeparture)
      break;
    // The depot stand until the morning is written without a driver.
    AddStop(FClock, LMorning, FDepot, false, QString());
    WorkADayAtHome(APlan);
  }
  // A working day that ran late delays the start of the tour.
  const qint64 LDeparture = std::max(APlan.FDeparture, FClock + Rand(20, 40) * CMinute);
  AddStop(FClock, LDeparture, FDepot, false, QString());
}

void TVehicleRun::WorkADayAtHome(const TTourPlan &APlan) {
  FDriver = APlan.FDriver;
  FCrew = false;
  FHomeRun = true; // at home all day: no evening curfew
  StartDuty(FClock);
  if (FPendingImport) {
    FPendingImport = false;
    VisitCustomer(FPendingImportSite);
  }
  QStringList LUsed = {FDepot.FTown};
  for (int i = Rand(1, 2); i > 0; --i) {
    // Only a job that still gets the truck home in the afternoon.
    const TPosition LSite = RandomCustomer(CHome, LUsed);
    // Round-trip driving time at 65 km/h: from the current position to the customer and on to the
    // depot.
    const qint64 LDrive = qint64((RoadKm(FPos, LSite) + RoadKm(LSite, FDepot)) / 65.0 * CHour);
    // A job is taken only if it leaves an hour of budget and, allowing three hours for queueing
    // and loading, gets the truck back before 18:00. Example: at 13:00 a 2.5-hour round trip gives
    // 18:30, so it is skipped.
    if (FDrivenInDuty + LDrive < Budget() - CHour &&
        FClock + LDrive + 3 * CHour < ClockAt(DateOfClock(FClock), 18 * CHour))
      VisitCustomer(LSite);
  }
  // The last two hours to the depot are driven without a rest.
  DriveTo(FDepot, CHomeStretch);
}

// --- abroad -----------------------------------------------------------------

void TVehicleRun::RunTour(const TTourPlan &APlan) {
  FDriver = APlan.FDriver;
  FSecondDriver = APlan.FSecondDriver;
  FCrew = APlan.FKind == ckCrew;
  FHomeRun = false;
  // A fresh duty starts at the moment of departure.
  StartDuty(FClock);
  // Nobody loads or unloads on Sunday night: a crew sets off with the load
  // taken on during the week.
  if (!APlan.FNightStart) {
    if (FPendingImport) {
      FPendingImport = false;
      VisitCustomer(FPendingImportSite);
    }
    VisitCustomer(APlan.FExportSite);
  }
  bool LFirstAbroad = true;
  for (const TStep &LStep : APlan.FSteps) {
    if (!LStep.FEnter.isEmpty()) {
      CrossInto(LStep.FEnter, LStep.FSite);
      continue;
    }
    VisitCustomer(LStep.FSite);
    // Only the first customer step triggers the malformed record and the driver swap; border steps
    // do not count.
    if (LFirstAbroad) {
      LFirstAbroad = false;
      AfterFirstVisitAbroad(APlan);
    }
  }
  ReturnHome(APlan);
}

void TVehicleRun::AfterFirstVisitAbroad(const TTourPlan &APlan) {
  if (APlan.FMalformed)
    AddMalformedLine();
  if (APlan.FKind == ckSwap) {
    // The relief came by bus; the driver who brought the truck goes home.
    FDriver = APlan.FSecondDriver;
    // The relief starts with a full budget and a new curfew.
    StartDuty(FClock);
  }
}

void TVehicleRun::ReturnHome(const TTourPlan &APlan) {
  // Unload at home straight away when the customer is still open on arrival,
  // else park at the depot and unload on the next working morning.
  const qint64 LEta = FClock + qint64(RoadKm(FPos, APlan.FImportSite) / 65.0 * CHour);
  // The load is unloaded on the way only if the customer is open at the ETA and it is before
  // 17:00. An ETA on Saturday after 12:00 or on any Sunday defers it.
  if (NextOpening(LEta) == LEta && TimeOfDay(LEta) < 17 * CHour) {
    VisitCustomer(APlan.FImportSite);
  } else {
    // Picked up by whichever runs next, WorkADayAtHome or RunTour; a night-start tour leaves it
    // waiting.
    FPendingImport = true;
    FPendingImportSite = APlan.FImportSite;
  }
  DriveTo(FDepot, CHomeStretch);
}

void TVehicleRun::CrossInto(const QString &APlate, const TPosition &ANext) {
  // Picks the crossing between the current and the target country that makes the straight-line
  // path past it to ANext shortest.
  const TCrossing *LBest = nullptr;
  double LBestKm = CNever;
  for (const TCrossing &LCrossing : CCrossings) {
    const TPosition LSide = CrossingSide(LCrossing, APlate);
    const double LKm = DistanceKm(FPos, LSide) + DistanceKm(LSide, ANext);
    if (Connects(LCrossing, FPos.FPlate, APlate) && LKm < LBestKm) {
      LBest = &LCrossing;
      LBestKm = LKm;
    }
  }
  Q_ASSERT(LBest);
  // Drives to the near side, with rests as needed, then switches to the far side at the same
  // coordinates without moving the clock.
  DriveTo(CrossingSide(*LBest, FPos.FPlate));
  FPos = CrossingSide(*LBest, APlate);
  // A border line has zero duration and names only the moment of crossing.
  AddLine(Stamp(FClock), QStringLiteral("border"), 0, FPos, "B", Driver(), FClock, FClock);
  // From here on OnHomeRun holds, lifting the budget and curfew for the drive home.
  if (APlate == CHome)
    FHomeRun = true;
}

void TVehicleRun::VisitCustomer(const TPosition &ASite) {
  TPosition LSite = ASite; // the gate and the ramp are never quite the same spot
  // Up to 0.0008 degrees each way, which is under 100 metres.
  LSite.FLat += Rand(-8, 8) * 0.0001;
  LSite.FLon += Rand(-8, 8) * 0.0001;
  DriveTo(LSite);
  const qint64 LArrival = FClock;
  // If the customer is closed on arrival, the work starts at opening time without a queue.
  qint64 LStart = NextOpening(LArrival);
  if (LStart == LArrival)
    LStart += Rand(5, 45) * CMinute; // the queue at the gate
  qint64 LEnd = LStart + Rand(50, 150) * CMinute;
  if (FPos.FPlate != CHome && Chance(12)) // the load is not ready: come back tomorrow
    LEnd = NextOpening(ClockAt(DateOfClock(LEnd).addDays(1), 0)) + Rand(60, 180) * CMinute;
  // A stay shorter than a night's rest, after which the duty would be over within an hour, is
  // stretched into a full rest. Example: ending at 19:30 with a curfew at 20:15 gives 20:30, past
  // the curfew.
  if (LEnd - LArrival < 9 * CHour && DutyOver(LEnd + CHour))
    LEnd = RestEnd(LEnd); // the driver stays the night in the customer's yard
  // 35 percent of visits are written as separate arrival and departure events, the rest as one
  // stop line. AddStop also moves the clock to LEnd.
  AddStop(LArrival, LEnd, LSite, Chance(35), Driver());
}

// --- driving ----------------------------------------------------------------

void TVehicleRun::DriveTo(const TPosition &ATarget, qint64 APushOn) {
  const TPosition LFrom = FPos;
  const double LKm = RoadKm(LFrom, ATarget);
  // Hops under 30 km run at 38–50 km/h, longer ones at 62–76 km/h. Example: 100 km in a straight
  // line is 125 km of road, which at 70 km/h takes 6428 seconds.
  const int LSpeed = LKm < 30 ? Rand(38, 50) : Rand(62, 76);
  // At least four minutes, even for a move of a few hundred metres.
  const qint64 LTotal = std::max<qint64>(4 * CMinute, qint64(LKm / LSpeed * CHour));
  qint64 LDone = 0;
  while (LDone < LTotal) {
    // Near the end the rest limits are ignored so the driver finishes the drive, but never while
    // the Sunday ban is in force.
    const bool LAlmostThere = LTotal - LDone <= APushOn && !IsBanned(FClock);
    const qint64 LToRest = LAlmostThere ? CNever : SecondsUntilRest();
    const qint64 LToMidnight = CDay - TimeOfDay(FClock);
    // The drive is cut into pieces at each rest and each midnight. When both fall at the same
    // instant, the midnight line is written first, and the next pass normally takes a zero-length
    // step and rests.
    const qint64 LStep = std::min({LTotal - LDone, LToRest, LToMidnight});
    // The kilometres of each piece are proportional to its share of the total time.
    Advance(LStep, LKm * double(LStep) / double(LTotal));
    LDone += LStep;
    if (LDone >= LTotal)
      break;
    const double LPart = double(LDone) / double(LTotal);
    // Positions along the way are a straight-line interpolation in latitude and longitude.
    const double LLat = LFrom.FLat + (ATarget.FLat - LFrom.FLat) * LPart;
    const double LLon = LFrom.FLon + (ATarget.FLon - LFrom.FLon) * LPart;
    if (LStep == LToMidnight) {
      // A zero-duration M line marks each midnight passed while driving.
      const TPosition LHere = WayPosition(FPos.FPlate, LLat, LLon, false);
      AddLine(Stamp(FClock), QStringLiteral("midnight"), 0, LHere, "M", Driver(), FClock, FClock);
    } else {
      Rest(WayPosition(FPos.FPlate, LLat, LLon, true));
    }
  }
  // Ends exactly on the target, whatever rounding the pieces had.
  FPos = ATarget;
}

void TVehicleRun::Advance(qint64 ASecs, double AKm) {
  FClock += ASecs;
  FDrivenSinceBreak += ASecs;
  FDrivenInDuty += ASecs;
  FDriveSinceLine += ASecs;
  FKmSinceLine += AKm;
  FOdometer += AKm;
}

// Trucks may not drive abroad on Sunday before 22:00.
bool TVehicleRun::IsBanned(qint64 AClock) const {
  return FPos.FPlate != CHome && DateOfClock(AClock).dayOfWeek() == 7 &&
         TimeOfDay(AClock) < 22 * CHour;
}

qint64 TVehicleRun::SecondsUntilBan() const {
  if (FPos.FPlate == CHome)
    return CNever;
  if (IsBanned(FClock))
    return 0;
  const QDate LDay = DateOfClock(FClock);
  // Seconds until the next Sunday 00:00, when the ban begins; a Sunday after 22:00 counts to the
  // following Sunday. Example: Friday 20:00 gives 28 hours.
  const int LDays = LDay.dayOfWeek() == 7 ? 7 : 7 - LDay.dayOfWeek();
  return ClockAt(LDay.addDays(LDays), 0) - FClock;
}

qint64 TVehicleRun::SecondsUntilRest() const {
  // The nearest of these limits wins: 4.5 hours driven since the last break, the duty budget, the
  // curfew (except on the run home) and the Sunday ban. Example: 3 hours since the break and 7 of
  // 9 budget hours used give 1.5 hours.
  qint64 LSecs = 4 * CHour + 30 * CMinute - FDrivenSinceBreak;
  LSecs = std::min(LSecs, Budget() - FDrivenInDuty);
  if (!OnHomeRun()) // the last stretch home is driven even late in the evening
    LSecs = std::min(LSecs, FCurfew - FClock);
  LSecs = std::min(LSecs, SecondsUntilBan());
  // Clamped at zero, so an overdue rest becomes a zero-length step followed by an immediate rest.
  return std::max<qint64>(0, LSecs);
}

bool TVehicleRun::DutyOver(qint64 AClock) const {
  return FDrivenInDuty >= Budget() || (!OnHomeRun() && AClock >= FCurfew);
}

void TVehicleRun::StartDuty(qint64 AClock) {
  FDrivenInDuty = 0;
  FDrivenSinceBreak = 0;
  if (FCrew) {
    // A crew shares the wheel, so one duty may take 18 to 20 hours of driving, with no curfew.
    FBudget = Rand(18 * 60, 20 * 60) * CMinute;
    FCurfew = CNever;
    return;
  }
  // Alone: 8.5 to 10 hours of driving. The curfew is 13 hours after the start, or 20:00–21:15 the
  // same day if the duty starts before 16:00, or 13:00–15:00 on a Saturday. Example: Monday 05:00
  // gives 18:00; Monday 14:00 gives 20:00–21:15.
  FBudget = Rand(8 * 60 + 30, 10 * 60) * CMinute;
  const QDate LDay = DateOfClock(AClock);
  FCurfew = AClock + 13 * CHour;
  if (TimeOfDay(AClock) < 16 * CHour)
    FCurfew = std::min(FCurfew, ClockAt(LDay, 20 * CHour + Rand(0, 75) * CMinute));
  if (LDay.dayOfWeek() == 6) // alone, abroad: the weekend starts on Saturday afternoon
    FCurfew = std::min(FCurfew, ClockAt(LDay, 13 * CHour + Rand(0, 120) * CMinute));
}

void TVehicleRun::Rest(const TPosition &AHere) {
  FClock += Rand(1, 4) * CMinute; // pulling into the parking place
  // A break that would run into the evening's stop becomes the night's rest.
  const qint64 LSoon = FClock + 90 * CMinute;
  // The rest is also made long when fewer than 30 minutes of the duty budget remain.
  const bool LLong = DutyOver(LSoon) || IsBanned(LSoon) || Budget() - FDrivenInDuty < 30 * CMinute;
  const qint64 LEnd =
      LLong ? RestEnd(FClock) : FClock + (FCrew ? Rand(20, 40) : Rand(45, 60)) * CMinute;
  // A stop of over 24 hours counts as a weekly rest.
  const bool LWeekly = LEnd - FClock > 24 * CHour;
  AddStop(FClock, LEnd, AHere, false, Driver());
  // Reset here too, because a crew's 20–40 minute break is below the 45-minute threshold in
  // AddStop.
  FDrivenSinceBreak = 0;
  // After a long rest the next duty starts at its end; AddStop has already moved the clock there.
  if (LLong)
    StartDuty(FClock);
  // After a weekend some drivers forget the card in their pocket for a while.
  if (LWeekly && !FCrew && FPos.FPlate != CHome && ++FWeeklyRests % 3 == 1)
    FCardForgotten = true;
}

qint64 TVehicleRun::RestEnd(qint64 AFrom) {
  // A crew rests 9 to 10 hours, a driver alone 10 to 11.5 hours.
  qint64 LEnd = AFrom + (FCrew ? Rand(9 * 60, 10 * 60) : Rand(10 * 60, 11 * 60 + 30)) * CMinute;
  const QDate LDay = DateOfClock(AFrom);
  if (!FCrew) {
    // A solo rest lasts at least until 04:30–06:10 in the morning; a rest begun before noon uses
    // the same day's morning, a later one the next day's.
    const QDate LMorningDay = LDay.addDays(TimeOfDay(AFrom) >= 12 * CHour ? 1 : 0);
    LEnd = std::max(LEnd, ClockAt(LMorningDay, 4 * CHour + 30 * CMinute + Rand(0, 100) * CMinute));
  }
  // At home no weekend extension applies.
  if (FPos.FPlate == CHome)
    return LEnd;
  // Abroad the weekend is spent where the truck stands: a crew waits for the
  // end of the Sunday ban, a driver alone takes his weekly rest until Monday.
  const QDate LSunday = LDay.addDays(7 - LDay.dayOfWeek());
  if (FCrew) {
    // A crew rest touching the ban lasts until 22:00–22:45 on this week's Sunday.
    if (IsBanned(AFrom) || IsBanned(LEnd))
      LEnd = std::max(LEnd, ClockAt(LSunday, 22 * CHour + Rand(0, 45) * CMinute));
    return LEnd;
  }
  // Saturday from 10:00 on and all of Sunday count as weekend.
  const auto LInWeekend = [](qint64 AClock) {
    const int LWeekDay = DateOfClock(AClock).dayOfWeek();
    return LWeekDay == 7 || (LWeekDay == 6 && TimeOfDay(AClock) >= 10 * CHour);
  };
  // Example: a rest begun on Saturday at 14:00 ends no earlier than Monday 04:00–06:00.
  if (LInWeekend(AFrom) || LInWeekend(LEnd))
    LEnd = std::max(LEnd, ClockAt(LSunday.addDays(1), 4 * CHour + Rand(0, 120) * CMinute));
  return LEnd;
}

// --- lines ------------------------------------------------------------------

void TVehicleRun::AddStop(qint64 AFrom, qint64 ATo, const TPosition &APlace, bool AAsEvents,
                          const QString &ADriver) {
  if (AAsEvents) {
    AddLine(Stamp(AFrom), QStringLiteral("arr"), 0, APlace, "A", ADriver, AFrom, AFrom);
    // The departure line puts "dep" in the start column and the departure time in the end column,
    // with the length of the stay as duration.
    AddLine(QStringLiteral("dep"), Stamp(ATo), ATo - AFrom, APlace, "D", ADriver, ATo, ATo);
  } else {
    // One S line covering the whole stay.
    AddLine(Stamp(AFrom), Stamp(ATo), ATo - AFrom, APlace, "S", ADriver, AFrom, ATo);
  }
  FClock = ATo;
  // Any stop ends a forgotten-card spell.
  FCardForgotten = false;
  if (FCrew && ATo - AFrom >= 20 * CMinute) // whoever has rested drives on
    std::swap(FDriver, FSecondDriver);
  // 45 minutes standing counts as a break; 9 hours counts as a daily rest and starts a new duty.
  if (ATo - AFrom >= 45 * CMinute)
    FDrivenSinceBreak = 0;
  if (ATo - AFrom >= 9 * CHour)
    StartDuty(ATo);
}

void TVehicleRun::AddLine(const QString &AStart, const QString &AEnd, qint64 ADuration,
                          const TPosition &APlace, const char *ACode, const QString &ADriver,
                          qint64 AFirst, qint64 ALast) {
  // Average speed since the previous line: 130 km over 7200 driven seconds gives 65. It is 0 when
  // nothing was driven.
  const qint64 LSpeed =
      FDriveSinceLine > 0 ? qRound64(FKmSinceLine * double(CHour) / double(FDriveSinceLine)) : 0;
  // Twelve fields in a fixed order: start, end, km since the last line, odometer, duration,
  // "plate,town,street", code, speed, latitude, longitude, driver, and the vehicle's plate number.
  QStringList LFields = {AStart,
                         AEnd,
                         QString::number(FKmSinceLine, 'f', 1),
                         QString::number(qRound64(FOdometer)),
                         DurationText(ADuration),
                         APlace.FPlate + u',' + APlace.FTown + u',' + APlace.FStreet,
                         QString::fromLatin1(ACode),
                         QString::number(LSpeed),
                         QString::number(APlace.FLat, 'f', 5),
                         QString::number(APlace.FLon, 'f', 5),
                         ADriver,
                         QString::fromUtf8(CVehicles[FVehicle].FPlateNumber)};
  FLines.append({LFields, AFirst, ALast});
  // Each line reports only what happened since the one before it.
  FKmSinceLine = 0;
  FDriveSinceLine = 0;
}

// Now and then the tracking unit sends a record the service cannot use: cut
// off, with a garbled time, or without a place.
void TVehicleRun::AddMalformedLine() {
  // A short S record starting 20–90 seconds ahead and lasting 30–150 seconds, then damaged in one
  // of three ways.
  const qint64 LAt = FClock + Rand(20, 90);
  const qint64 LEnd = LAt + Rand(30, 150);
  AddLine(Stamp(LAt), Stamp(LEnd), LEnd - LAt, FPos, "S", Driver(), LAt, LEnd);
  TGeneratedLine &LLine = FLines.last();
  // The kind of damage cycles with each malformed record and is offset by the vehicle index, so
  // the trucks do not all start with the same kind.
  switch ((FMalformedCount++ + FVehicle) % 3) {
  case 0:
    // Keeps only the first six fields, from start to place.
    LLine.FFields = LLine.FFields.mid(0, 6);
    break;
  case 1: {
    const QDate LDate = DateOfClock(LAt);
    // The minutes field becomes 60 to 99.
    LLine.FFields[0] =
        QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", LDate.year(), LDate.month(), LDate.day(),
                          int(TimeOfDay(LAt) / CHour), 60 + int(LAt % 40), int(LAt % 60));
    LLine.FFirst = LEnd;
    break;
  }
  default:
    // Clears the place field.
    LLine.FFields[5].clear();
    break;
  }
  // The clock moves past the record, so the next line starts after it.
  FClock = LEnd;
}

QStringList TVehicleRun::LinesBeforeCut() const {
  QStringList LResult;
  for (const TGeneratedLine &LLine : FLines) {
    // Lines that ended before the cut are kept whole.
    if (LLine.FLast < FCut) {
      LResult.append(LLine.FFields.join(u';'));
    } else if (LLine.FFirst < FCut && LLine.FFields.size() > 6 &&
               LLine.FFields[6] == QLatin1String("S")) {
      // Still standing at the cut: the service knows only of the arrival.
      QStringList LFields = LLine.FFields;
      // An S stop still running at the cut becomes an arrival line with 0:00 duration. Lines
      // starting at or after the cut are dropped, as are A/D, border and midnight lines ending
      // after it and records cut to six fields.
      LFields[1] = QStringLiteral("arr");
      LFields[4] = DurationText(0);
      LFields[6] = QStringLiteral("A");
      LResult.append(LFields.join(u';'));
    }
  }
  return LResult;
}

// Pipe-separated vehicle list line: id, plate number, model, a fixed vehicle type, owner and VIN.
QString VehicleLine(const TDemoVehicle &AVehicle) {
  return QStringList{QString::fromUtf8(AVehicle.FId),   QString::fromUtf8(AVehicle.FPlateNumber),
                     QString::fromUtf8(AVehicle.FName), QStringLiteral("tahač N3"),
                     QString::fromUtf8(COwner),         QString::fromUtf8(AVehicle.FVin)}
      .join(u'|');
}

} // namespace

TFleetData GenerateDemoFleet(const QDate &AToday) {
  TFleetData LData;
  for (const TDemoVehicle &LVehicle : CVehicles)
    LData.FVehicleLines.append(VehicleLine(LVehicle));
  for (const char *LLine : CDriverLines)
    LData.FDriverLines.append(QString::fromUtf8(LLine));

  // Start at the depot on the Friday before the first Monday of the month
  // thirteen months back.
  const QDate LMonth = QDate(AToday.year(), AToday.month(), 1).addMonths(-13);
  // Days forward to the first Monday, computed as (8 - dayOfWeek) % 7: a month starting on Monday
  // adds 0, one starting on Tuesday adds 6.
  const QDate LFirstMonday = LMonth.addDays((8 - LMonth.dayOfWeek()) % 7);
  // Lines from today's midnight on are cut off.
  const qint64 LCut = ClockAt(AToday, 0);
  for (int v = 0; v < int(std::size(CVehicles)); ++v) {
    // The Friday before that Monday, with departures at 15:00, 15:40 and 16:20 for trucks 0, 1 and
    // 2.
    const qint64 LStart = ClockAt(LFirstMonday.addDays(-3), 15 * CHour + 40 * CMinute * v);
    const QString LId = QString::fromUtf8(CVehicles[v].FId);
    // The key is inserted before the run, so each vehicle has an entry even if it produces no
    // lines.
    LData.FWayPaths.insert(LId, {});
    for (const QString &LLine : TVehicleRun(v, LStart, LCut).Run())
      LData.AddWayPath(LId, LLine);
  }
  return LData;
}
