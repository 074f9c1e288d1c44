<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sk_SK">
<context>
    <name>CountryCodes</name>
    <message>
        <source>Country Code not recognized</source>
        <translation>Neznámy kód krajiny</translation>
    </message>
</context>
<context>
    <name>CsvExport</name>
    <message>
        <source>Total</source>
        <translation>Spolu</translation>
    </message>
</context>
<context>
    <name>QCoreApplication</name>
    <message>
        <source>These files already exist in %1:

%2

Replace them?</source>
        <translation>Tieto súbory už v priečinku %1 existujú:

%2

Nahradiť ich?</translation>
    </message>
</context>
<context>
    <name>TAddEditFeeCategoryDialog</name>
    <message>
        <source>Add Fee Category</source>
        <translation>Pridať časové pásmo</translation>
    </message>
    <message>
        <source>Time Spent Interval</source>
        <translation>Čas (hodiny)</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Fee Percent</source>
        <translation>Percento sadzby</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Mena</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Pridať</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Upraviť</translation>
    </message>
    <message>
        <source>Fee</source>
        <translation>Stravné</translation>
    </message>
    <message>
        <source>The selected interval is invalid.</source>
        <translation>Zvolený interval je neplatný.</translation>
    </message>
    <message>
        <source>The selected interval overlaps with an existing one.</source>
        <translation>Zvolený interval sa prekrýva s už zadaným.</translation>
    </message>
    <message>
        <source>The selected fee must be greater than zero</source>
        <translation>Zadaná suma musí byť väčšia ako nula</translation>
    </message>
    <message>
        <source>Modify Fee Category</source>
        <translation>Upraviť pásmo stravného</translation>
    </message>
</context>
<context>
    <name>TAddEditFeeDialog</name>
    <message>
        <source>Add New Country with Daily Fee</source>
        <translation>Pridať krajinu a jej dennú sadzbu</translation>
    </message>
    <message>
        <source>Select Destination Country</source>
        <translation>Cieľová krajina</translation>
    </message>
    <message>
        <source>Daily Fee</source>
        <translation>Stravné za deň</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Mena</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Pridať</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Other Countries</source>
        <translation>Ostatné krajiny</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Upraviť</translation>
    </message>
    <message>
        <source>Please select a country.</source>
        <translation>Vyberte prosím krajinu.</translation>
    </message>
    <message>
        <source>Modify the Daily Fee</source>
        <translation>Upraviť dennú sadzbu</translation>
    </message>
</context>
<context>
    <name>TBasicReportFrame</name>
    <message>
        <source>Total Fee</source>
        <translation>Stravné spolu</translation>
    </message>
    <message>
        <source>Calculated with the previous rules; New calculates again.</source>
        <translation>Vypočítané podľa predchádzajúcich pravidiel; Nový vypočíta znova.</translation>
    </message>
</context>
<context>
    <name>TCalculateReportFrame</name>
    <message>
        <source>No data available for the specified interval.</source>
        <translation>Pre zadané obdobie nie sú k dispozícii žiadne údaje.</translation>
    </message>
    <message>
        <source>The tour at the start of the interval was still abroad a year earlier; the way paths before %1 were not fetched.</source>
        <translation>Jazda na začiatku obdobia bola v zahraničí ešte o rok skôr; trasy pred %1 neboli načítané.</translation>
    </message>
    <message>
        <source>The tour at the end of the interval was still abroad a year later; the way paths after %1 were not fetched.</source>
        <translation>Jazda na konci obdobia bola v zahraničí ešte o rok neskôr; trasy po %1 neboli načítané.</translation>
    </message>
</context>
<context>
    <name>TCalculatorProgram</name>
    <message>
        <source>It has been moved aside and is kept as
%1</source>
        <translation>Bol odložený nabok a je uložený ako
%1</translation>
    </message>
    <message>
        <source>It could not be moved aside (%1); it stays where it is, and nothing will be saved over it.</source>
        <translation>Nepodarilo sa ho odložiť nabok (%1); zostáva na svojom mieste a nič sa cez neho neuloží.</translation>
    </message>
    <message>
        <source>The configuration file
%1
cannot be used: %2.

%3

The default fee rules are in use. Check them in Settings before you calculate.</source>
        <translation>Konfiguračný súbor
%1
nemožno použiť: %2.

%3

Používajú sa predvolené pravidlá náhrad. Pred výpočtom ich skontrolujte v Nastaveniach.</translation>
    </message>
</context>
<context>
    <name>TCountryData</name>
    <message>
        <source>Other Countries</source>
        <translation>Ostatné krajiny</translation>
    </message>
</context>
<context>
    <name>TDayReport</name>
    <message>
        <source>Invalid configuration. Fee not found for country.</source>
        <translation>Chybné nastavenie: pre krajinu nie je zadaná sadzba stravného.</translation>
    </message>
    <message>
        <source>Invalid configuration. Category not found.</source>
        <translation>Chybné nastavenie: pre tento čas nie je zadané časové pásmo.</translation>
    </message>
    <message>
        <source>Total Foreign Stay</source>
        <translation>Spolu v zahraničí</translation>
    </message>
</context>
<context>
    <name>TDriver</name>
    <message>
        <source>Error parsing data</source>
        <translation>Chyba pri čítaní údajov</translation>
    </message>
</context>
<context>
    <name>TExportBuilder</name>
    <message>
        <source>Date</source>
        <translation>Dátum</translation>
    </message>
    <message>
        <source>Fee</source>
        <translation>Stravné</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Mena</translation>
    </message>
    <message>
        <source>Driver ID</source>
        <translation>ID vodiča</translation>
    </message>
    <message>
        <source>No Driver ID.</source>
        <translation>ID vodiča chýba.</translation>
    </message>
</context>
<context>
    <name>TFolderChooser</name>
    <message>
        <source>Folder</source>
        <translation>Priečinok</translation>
    </message>
    <message>
        <source>Look in:</source>
        <translation>Hľadať v:</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Priečinok:</translation>
    </message>
    <message>
        <source>Show:</source>
        <translation>Zobraziť:</translation>
    </message>
    <message>
        <source>&amp;Choose</source>
        <translation>&amp;Vybrať</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
</context>
<context>
    <name>TIniFile</name>
    <message>
        <source>it cannot be read: %1</source>
        <translation>nedá sa prečítať: %1</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>nie je to obyčajný súbor</translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <translation>je väčší ako %1 MB</translation>
    </message>
</context>
<context>
    <name>TLoginDialog</name>
    <message>
        <source>Login</source>
        <translation>Prihlásiť</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Používateľské meno:</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Používateľské meno</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Heslo:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Authentication failed. Please correct the credentials and try again.</source>
        <translation>Prihlásenie sa nepodarilo. Opravte prosím prihlasovacie údaje a skúste to znova.</translation>
    </message>
    <message>
        <source>The service could not be reached or answered with an error, so the credentials were not checked.
%1</source>
        <translation>Službu sa nepodarilo zastihnúť alebo odpovedala chybou, prihlasovacie údaje preto neboli overené.
%1</translation>
    </message>
    <message>
        <source>Sign In</source>
        <comment>Window title, a noun (the act of signing in); the button&apos;s &quot;Login&quot; is the verb</comment>
        <translation>Prihlásenie</translation>
    </message>
</context>
<context>
    <name>TLogoBanner</name>
    <message>
        <source>Zelvan MARVO Calculator</source>
        <translation>Zelvan MARVO Calculator</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Zelvan MARVO Calculator</source>
        <translation>Zelvan MARVO Calculator</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nový</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Tlač</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Nastavenia</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>Prihlásiť</translation>
    </message>
    <message>
        <source>Click New to calculate</source>
        <translation>Výpočet spustíte tlačidlom Nový</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Odhlásiť</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>Odhlásiť</translation>
    </message>
    <message>
        <source>The vehicle list is empty.</source>
        <translation>Zoznam vozidiel je prázdny.</translation>
    </message>
    <message>
        <source>Sign in to calculate</source>
        <translation>Pre výpočet sa najprv prihláste</translation>
    </message>
</context>
<context>
    <name>TMessageBox</name>
    <message>
        <source>Information</source>
        <translation>Informácia</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Upozornenie</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Potvrdenie</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>Án&amp;o</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nie</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
</context>
<context>
    <name>TNewQueryDialog</name>
    <message>
        <source>New Query</source>
        <translation>Nový výpočet</translation>
    </message>
    <message>
        <source>Vehicle:</source>
        <translation>Vozidlo:</translation>
    </message>
    <message>
        <source>Query Interval Start:</source>
        <translation>Začiatok obdobia:</translation>
    </message>
    <message>
        <source>Query Interval End:</source>
        <translation>Koniec obdobia:</translation>
    </message>
    <message>
        <source>Query</source>
        <translation>Vypočítať</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Please select a vehicle.</source>
        <translation>Vyberte prosím vozidlo.</translation>
    </message>
    <message>
        <source>The end of the query interval must be later than its start.</source>
        <translation>Koniec obdobia nesmie byť skôr ako jeho začiatok.</translation>
    </message>
    <message>
        <source>Too long time interval selected. The maximum is 90 days.</source>
        <translation>Zvolené obdobie je príliš dlhé. Zadať možno najviac 90 dní.</translation>
    </message>
    <message>
        <source>The date &quot;%1&quot; cannot be read. Please enter a date like %2.</source>
        <translation>Dátum „%1“ sa nedá prečítať. Zadajte prosím dátum v tvare %2.</translation>
    </message>
</context>
<context>
    <name>TPdfPageDialog</name>
    <message>
        <source>Page of the PDF files</source>
        <translation>Stránka súborov PDF</translation>
    </message>
    <message>
        <source>Paper size:</source>
        <translation>Veľkosť papiera:</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Na výšku</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Na šírku</translation>
    </message>
    <message>
        <source>Orientation:</source>
        <translation>Orientácia:</translation>
    </message>
    <message>
        <source>Left margin (mm):</source>
        <translation>Ľavý okraj (mm):</translation>
    </message>
    <message>
        <source>Top margin (mm):</source>
        <translation>Horný okraj (mm):</translation>
    </message>
    <message>
        <source>Right margin (mm):</source>
        <translation>Pravý okraj (mm):</translation>
    </message>
    <message>
        <source>Bottom margin (mm):</source>
        <translation>Dolný okraj (mm):</translation>
    </message>
</context>
<context>
    <name>TPrintReportDialog</name>
    <message>
        <source>Print</source>
        <translation>Tlač</translation>
    </message>
    <message>
        <source>Documents to print</source>
        <translation>Dokumenty na tlač</translation>
    </message>
    <message>
        <source>Select Printer</source>
        <translation>Tlačiareň</translation>
    </message>
    <message>
        <source>Printer Setting</source>
        <translation>Nastavenie tlačiarne</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>PDF file</source>
        <translation>Súbor PDF</translation>
    </message>
    <message>
        <source>Export to CSV</source>
        <translation>Export do CSV</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Documents to export</source>
        <translation>Dokumenty na export</translation>
    </message>
    <message>
        <source>Selected documents sent to the printer.</source>
        <translation>Vybrané dokumenty boli odoslané na tlačiareň.</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>a %n ďalší</numerusform>
            <numerusform>a %n ďalšie</numerusform>
            <numerusform>a %n ďalších</numerusform>
        </translation>
    </message>
    <message>
        <source>These documents could not be written:

%1</source>
        <translation>Tieto dokumenty sa nepodarilo zapísať:

%1</translation>
    </message>
    <message>
        <source>These files were written to %1:

%2</source>
        <translation>Do priečinka %1 boli zapísané tieto súbory:

%2</translation>
    </message>
    <message>
        <source>Folder for the CSV files</source>
        <translation>Priečinok pre súbory CSV</translation>
    </message>
    <message>
        <source>Folder for the PDF files</source>
        <translation>Priečinok pre súbory PDF</translation>
    </message>
</context>
<context>
    <name>TReportPrinter</name>
    <message>
        <source>The document could not be started on the printer.</source>
        <translation>Tlač dokumentu sa nepodarilo začať.</translation>
    </message>
    <message>
        <source>The document could not be finished on the printer.</source>
        <translation>Tlač dokumentu sa nepodarilo dokončiť.</translation>
    </message>
    <message>
        <source>The printer could not begin a new page.</source>
        <translation>Tlačiareň nemohla začať novú stranu.</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Spolu</translation>
    </message>
</context>
<context>
    <name>TReportTreeModel</name>
    <message>
        <source>Day</source>
        <translation>Deň</translation>
    </message>
    <message>
        <source>Daily Fee</source>
        <translation>Stravné za deň</translation>
    </message>
    <message>
        <source>Monthly Total</source>
        <translation>Spolu za mesiac</translation>
    </message>
    <message>
        <source>No previous data available, and the vehicle tour begins abroad.</source>
        <translation>Staršie údaje nie sú k dispozícii a cesta vozidla začína v zahraničí.</translation>
    </message>
    <message>
        <source>The vehicles tour is not finished.</source>
        <translation>Cesta vozidla ešte neskončila.</translation>
    </message>
    <message>
        <source>Total Stay</source>
        <translation>Celkový čas</translation>
    </message>
    <message>
        <source>Wait</source>
        <translation>Státie</translation>
    </message>
    <message>
        <source>On the way</source>
        <translation>Jazda</translation>
    </message>
</context>
<context>
    <name>TSettingsData</name>
    <message>
        <source>the time zone %1</source>
        <translation>časového pásma %1</translation>
    </message>
    <message>
        <source>the locale %1</source>
        <translation>miestneho nastavenia %1</translation>
    </message>
    <message>
        <source>it holds no fee rules of a home country</source>
        <translation>neobsahuje pravidlá náhrad žiadnej domovskej krajiny</translation>
    </message>
    <message>
        <source>its ConfigVersion &quot;%1&quot; is not a version this program reads</source>
        <translation>jeho ConfigVersion „%1“ nie je verzia, ktorú tento program vie čítať</translation>
    </message>
    <message>
        <source>Cannot move the rejected configuration %1 aside: %2</source>
        <translation>Odmietnutú konfiguráciu %1 nemožno odložiť nabok: %2</translation>
    </message>
</context>
<context>
    <name>TSettingsDialog</name>
    <message>
        <source>Cannot save config file!</source>
        <translation>Nastavenia nie je možné uložiť!</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Nastavenia</translation>
    </message>
    <message>
        <source>Current Country</source>
        <translation>Domovská krajina</translation>
    </message>
    <message>
        <source>Fees &amp;&amp; Categories</source>
        <translation>Sadzby a pásma</translation>
    </message>
    <message>
        <source>Destination Countries</source>
        <translation>Cieľové krajiny</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Krajina</translation>
    </message>
    <message>
        <source>Fee</source>
        <translation>Stravné</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Pridať</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Upraviť</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Odobrať</translation>
    </message>
    <message>
        <source>Foreign Fee Categories</source>
        <translation>Pásma zahraničného stravného</translation>
    </message>
    <message>
        <source>Time Spent (hour)</source>
        <translation>Čas (h)</translation>
    </message>
    <message>
        <source>Domestic Fee Categories</source>
        <translation>Pásma tuzemského stravného</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>Všeobecné</translation>
    </message>
    <message>
        <source>Maximum allowed wait interval (hour)</source>
        <translation>Najdlhšie povolené státie (hodiny)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Uložiť</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Match with system language</source>
        <translation>podľa umiestnenia počítača</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the selected item?</source>
        <translation>Naozaj odobrať vybranú položku?</translation>
    </message>
    <message>
        <source>The fee categories do not cover a whole day.</source>
        <translation>Pásma zahraničného stravného nepokrývajú celý deň.</translation>
    </message>
    <message>
        <source>The internal fee categories do not cover a whole day.</source>
        <translation>Pásma tuzemského stravného nepokrývajú celý deň.</translation>
    </message>
</context>
<context>
    <name>TVehicle</name>
    <message>
        <source>Error parsing data</source>
        <translation>Chyba pri čítaní údajov</translation>
    </message>
</context>
<context>
    <name>TWorkingDialog</name>
    <message>
        <source>Working</source>
        <translation>Spracúva sa</translation>
    </message>
    <message>
        <source>Requesting data...</source>
        <translation>Načítavajú sa údaje...</translation>
    </message>
</context>
<context>
    <name>ZelvanMarvoExport</name>
    <message>
        <source>Runs one query of the Zelvan MARVO Calculator without a window and writes one
CSV file per report: the vehicle&apos;s first, then each driver&apos;s, exactly as the
Export action of the program with every document ticked. With --format pdf
(or both) every report is also, or instead, written as a PDF file with the
printed layout (A4, page numbers, total and signature line), named like the
CSV file with .pdf: the sheets the drivers sign.</source>
        <translation>Spustí jeden výpočet programu Zelvan MARVO Calculator bez okna a za každý
dokument zapíše jeden súbor CSV: najprv za vozidlo, potom za každého vodiča,
presne ako Export v programe so všetkými dokumentmi začiarknutými.
S --format pdf (alebo both) sa každý dokument zapíše aj, alebo namiesto toho,
ako súbor PDF v tlačovej podobe (A4, čísla strán, celková suma a riadok na
podpis) s rovnakým názvom ako súbor CSV, len s príponou .pdf: listy, ktoré
vodiči podpisujú.</translation>
    </message>
    <message>
        <source>The password is never given on the command line: it is taken from the
environment variable MARVO_PASSWORD, or, with --password-stdin, from the first
line of standard input.</source>
        <translation>Heslo sa nikdy nezadáva v príkazovom riadku: berie sa z premennej prostredia
MARVO_PASSWORD alebo s --password-stdin z prvého riadku štandardného vstupu.</translation>
    </message>
    <message>
        <source>The configuration is read as the program reads it: $APPDATA/Zelvan/Config.ini
when APPDATA is set, else $XDG_CONFIG_HOME/Zelvan/Config.ini (~/.config), else
Defaults.ini; Defaults.ini, ServiceConfig.ini and CountryCodes.ini come from
the folder of this executable (or ../share/zelvan-marvo-calculator when
installed). Nothing is ever saved.</source>
        <translation>Nastavenia sa čítajú rovnako ako v programe: $APPDATA/Zelvan/Config.ini, ak
je nastavená premenná APPDATA, inak $XDG_CONFIG_HOME/Zelvan/Config.ini
(~/.config), inak Defaults.ini; Defaults.ini, ServiceConfig.ini
a CountryCodes.ini sa berú z priečinka tohto programu (po inštalácii
z ../share/zelvan-marvo-calculator). Nič sa nikdy neukladá.</translation>
    </message>
    <message>
        <source>The language of the files and messages is the program&apos;s: Czech in the Czech
Republic, Slovak in Slovakia, English elsewhere (the country of the time zone,
else of the locale). Numbers and day names follow the locale.</source>
        <translation>Súbory aj správy sú v jazyku programu: po česky v Českej republike,
po slovensky na Slovensku, inde po anglicky (podľa krajiny časového pásma, inak
podľa miestneho nastavenia). Čísla a názvy dní sa riadia miestnym nastavením.</translation>
    </message>
    <message>
        <source>The interval is whole days, at most 90 days from start to end; without --from
and --to it is the previous calendar month.</source>
        <translation>Obdobie tvoria celé dni, od začiatku do konca najviac 90 dní; bez --from
a --to je to predchádzajúci kalendárny mesiac.</translation>
    </message>
    <message>
        <source>PDF files need no display: without DISPLAY or WAYLAND_DISPLAY (cron) the
program draws offscreen, unless QT_QPA_PLATFORM says otherwise.</source>
        <translation>Súbory PDF nepotrebujú displej: bez DISPLAY alebo WAYLAND_DISPLAY (cron)
program kreslí mimo obrazovky (offscreen), ak QT_QPA_PLATFORM neurčuje inak.</translation>
    </message>
    <message>
        <source>Output: the path of every file written, one per line, on standard output
(per report the CSV file first, then the PDF file).
Messages go to standard error; configuration errors of the calculation as
&quot;error: &lt;message&gt;&quot;, one per line.</source>
        <translation>Výstup: cesta ku každému zapísanému súboru, jedna na riadok, na štandardný
výstup (pri každom dokumente najprv súbor CSV, potom súbor PDF).
Správy idú na štandardný chybový výstup; chyby nastavení pri výpočte ako
&quot;error: &lt;správa&gt;&quot;, jedna na riadok.</translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation>Zobrazí tohto pomocníka.</translation>
    </message>
    <message>
        <source>The vehicle: its identifier at the service or its display name.</source>
        <translation>Vozidlo: jeho identifikátor v službe alebo zobrazovaný názov.</translation>
    </message>
    <message>
        <source>vehicle</source>
        <comment>value in the help</comment>
        <translation>vozidlo</translation>
    </message>
    <message>
        <source>The service account; the last signed-in user name by default.</source>
        <translation>Účet v službe; predvolene naposledy prihlásené používateľské meno.</translation>
    </message>
    <message>
        <source>name</source>
        <comment>value in the help</comment>
        <translation>meno</translation>
    </message>
    <message>
        <source>First day of the interval.</source>
        <translation>Prvý deň obdobia.</translation>
    </message>
    <message>
        <source>Last day of the interval.</source>
        <translation>Posledný deň obdobia.</translation>
    </message>
    <message>
        <source>Folder for the files (created when missing).</source>
        <translation>Priečinok pre súbory (ak chýba, vytvorí sa).</translation>
    </message>
    <message>
        <source>dir</source>
        <comment>value in the help</comment>
        <translation>priečinok</translation>
    </message>
    <message>
        <source>What to write per report: csv (the default), pdf (the printed layout) or both.</source>
        <translation>Čo zapísať za každý dokument: csv (predvolené), pdf (tlačová podoba) alebo both (oboje).</translation>
    </message>
    <message>
        <source>The same as --format both.</source>
        <translation>To isté ako --format both.</translation>
    </message>
    <message>
        <source>The service&apos;s address instead of the configured one.</source>
        <translation>Adresa služby namiesto adresy z nastavení.</translation>
    </message>
    <message>
        <source>Read the password from the first line of standard input.</source>
        <translation>Prečíta heslo z prvého riadku štandardného vstupu.</translation>
    </message>
    <message>
        <source>Unexpected argument: %1</source>
        <translation>Neočakávaný argument: %1</translation>
    </message>
    <message>
        <source>--vehicle and --out are required; see --help.</source>
        <translation>Treba zadať --vehicle a --out; pozri --help.</translation>
    </message>
    <message>
        <source>--format needs csv, pdf or both.</source>
        <translation>--format vyžaduje csv, pdf alebo both.</translation>
    </message>
    <message>
        <source>--pdf means --format both; give only one of them.</source>
        <translation>--pdf znamená --format both; zadajte len jedno z nich.</translation>
    </message>
    <message>
        <source>--from needs a date as yyyy-mm-dd.</source>
        <translation>--from vyžaduje dátum v tvare yyyy-mm-dd.</translation>
    </message>
    <message>
        <source>--to needs a date as yyyy-mm-dd.</source>
        <translation>--to vyžaduje dátum v tvare yyyy-mm-dd.</translation>
    </message>
    <message>
        <source>No user name: give --user (the configuration has none).</source>
        <translation>Chýba používateľské meno: zadajte --user (v nastaveniach žiadne nie je).</translation>
    </message>
    <message>
        <source>No password: set MARVO_PASSWORD or use --password-stdin.</source>
        <translation>Chýba heslo: nastavte MARVO_PASSWORD alebo použite --password-stdin.</translation>
    </message>
    <message>
        <source>Unknown vehicle &quot;%1&quot;. The account has: %2</source>
        <translation>Neznáme vozidlo „%1“. Vozidlá účtu: %2</translation>
    </message>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>Priečinok %1 sa nepodarilo vytvoriť</translation>
    </message>
    <message>
        <source>Exit codes:
  0  the files were written
  1  no data available for the specified interval
  2  wrong arguments (unknown vehicle, bad dates, interval refused, no password,
     unknown format)
  3  the service answered and refused the user name or password
  4  a file could not be written (the others were written)
  5  the service could not be reached or answered with an error (connection
     refused, time-out, HTTP error, broken answer)
  6  the configuration was rejected (nothing calculated), or the calculation met
     configuration errors (files written, errors listed on standard error)</source>
        <translation>Návratové kódy:
  0  súbory boli zapísané
  1  pre zadané obdobie nie sú k dispozícii žiadne údaje
  2  chybné argumenty (neznáme vozidlo, chybný dátum, neprípustné obdobie,
     chýba heslo, neznámy formát)
  3  služba odpovedala a odmietla používateľské meno alebo heslo
  4  súbor sa nepodarilo zapísať (ostatné boli zapísané)
  5  službu sa nepodarilo zastihnúť alebo odpovedala chybou (spojenie odmietnuté,
     vypršal čas, chyba HTTP, poškodená odpoveď)
  6  konfigurácia bola odmietnutá (nič sa nepočítalo), alebo výpočet narazil na chyby
     konfigurácie (súbory zapísané, chyby vypísané na štandardný chybový výstup)</translation>
    </message>
    <message>
        <source>the computer&apos;s location (%1)</source>
        <translation>umiestnenia počítača (%1)</translation>
    </message>
    <message>
        <source>the first home country of the rules (the computer&apos;s location, %1, has no rules of its own)</source>
        <translation>prvej domovskej krajiny pravidiel (umiestnenie počítača, %1, nemá vlastné pravidlá)</translation>
    </message>
    <message>
        <source>the first home country of the rules (the computer&apos;s location is not known)</source>
        <translation>prvej domovskej krajiny pravidiel (umiestnenie počítača nie je známe)</translation>
    </message>
    <message>
        <source>home country %1, taken from %2, because no home country is chosen in %3. To choose one, select it in the program&apos;s Settings and save, or set TZ (for example TZ=Europe/Prague or TZ=Europe/Bratislava).</source>
        <translation>domovská krajina %1, prevzatá z %2, pretože v %3 nie je zvolená žiadna domovská krajina. Zvoľte ju v Nastaveniach programu a uložte, alebo nastavte TZ (napríklad TZ=Europe/Prague alebo TZ=Europe/Bratislava).</translation>
    </message>
    <message>
        <source>Password: </source>
        <translation>Heslo: </translation>
    </message>
    <message>
        <source>The configuration file %1 cannot be used: %2. Nothing was calculated: the default rules would give other amounts. Correct the file, or start the program once (it keeps the file aside and uses the default rules).</source>
        <translation>Konfiguračný súbor %1 nemožno použiť: %2. Nič sa nepočítalo: predvolené pravidlá by dali iné sumy. Opravte súbor, alebo raz spustite program (súbor odloží nabok a použije predvolené pravidlá).</translation>
    </message>
</context>
</TS>
