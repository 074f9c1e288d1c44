<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>CountryCodes</name>
    <message>
        <source>Country Code not recognized</source>
        <translation>Neznámý kód země</translation>
    </message>
</context>
<context>
    <name>CsvExport</name>
    <message>
        <source>Total</source>
        <translation>Celkem</translation>
    </message>
</context>
<context>
    <name>QCoreApplication</name>
    <message>
        <source>These files already exist in %1:

%2

Replace them?</source>
        <translation>Tyto soubory již ve složce %1 existují:

%2

Nahradit je?</translation>
    </message>
</context>
<context>
    <name>TAddEditFeeCategoryDialog</name>
    <message>
        <source>Add Fee Category</source>
        <translation>Přidat časové pásmo</translation>
    </message>
    <message>
        <source>Time Spent Interval</source>
        <translation>Doba (hodiny)</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Fee Percent</source>
        <translation>Procento sazby</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Měna</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Přidat</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Upravit</translation>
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
        <translation>Zvolený interval se překrývá s již zadaným.</translation>
    </message>
    <message>
        <source>The selected fee must be greater than zero</source>
        <translation>Zadaná částka musí být větší než nula</translation>
    </message>
    <message>
        <source>Modify Fee Category</source>
        <translation>Upravit pásmo stravného</translation>
    </message>
</context>
<context>
    <name>TAddEditFeeDialog</name>
    <message>
        <source>Add New Country with Daily Fee</source>
        <translation>Přidat zemi a její denní sazbu</translation>
    </message>
    <message>
        <source>Select Destination Country</source>
        <translation>Cílová země</translation>
    </message>
    <message>
        <source>Daily Fee</source>
        <translation>Stravné za den</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Měna</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Přidat</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Other Countries</source>
        <translation>Ostatní země</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Upravit</translation>
    </message>
    <message>
        <source>Please select a country.</source>
        <translation>Vyberte prosím zemi.</translation>
    </message>
    <message>
        <source>Modify the Daily Fee</source>
        <translation>Upravit denní sazbu</translation>
    </message>
</context>
<context>
    <name>TBasicReportFrame</name>
    <message>
        <source>Total Fee</source>
        <translation>Stravné celkem</translation>
    </message>
    <message>
        <source>Calculated with the previous rules; New calculates again.</source>
        <translation>Spočítáno podle předchozích pravidel; Nový spočítá znovu.</translation>
    </message>
</context>
<context>
    <name>TCalculateReportFrame</name>
    <message>
        <source>No data available for the specified interval.</source>
        <translation>Pro zadané období nejsou k dispozici žádná data.</translation>
    </message>
    <message>
        <source>The tour at the start of the interval was still abroad a year earlier; the way paths before %1 were not fetched.</source>
        <translation>Jízda na začátku období byla v zahraničí ještě o rok dříve; trasy před %1 nebyly načteny.</translation>
    </message>
    <message>
        <source>The tour at the end of the interval was still abroad a year later; the way paths after %1 were not fetched.</source>
        <translation>Jízda na konci období byla v zahraničí ještě o rok později; trasy po %1 nebyly načteny.</translation>
    </message>
</context>
<context>
    <name>TCalculatorProgram</name>
    <message>
        <source>It has been moved aside and is kept as
%1</source>
        <translation>Byl odložen stranou a je uložen jako
%1</translation>
    </message>
    <message>
        <source>It could not be moved aside (%1); it stays where it is, and nothing will be saved over it.</source>
        <translation>Nebylo možné jej odložit stranou (%1); zůstává na svém místě a nic se přes něj neuloží.</translation>
    </message>
    <message>
        <source>The configuration file
%1
cannot be used: %2.

%3

The default fee rules are in use. Check them in Settings before you calculate.</source>
        <translation>Konfigurační soubor
%1
nelze použít: %2.

%3

Používají se výchozí pravidla náhrad. Před výpočtem je zkontrolujte v Nastavení.</translation>
    </message>
</context>
<context>
    <name>TCountryData</name>
    <message>
        <source>Other Countries</source>
        <translation>Ostatní země</translation>
    </message>
</context>
<context>
    <name>TDayReport</name>
    <message>
        <source>Invalid configuration. Fee not found for country.</source>
        <translation>Chybné nastavení: pro zemi není zadaná sazba stravného.</translation>
    </message>
    <message>
        <source>Invalid configuration. Category not found.</source>
        <translation>Chybné nastavení: pro tuto dobu není zadané časové pásmo.</translation>
    </message>
    <message>
        <source>Total Foreign Stay</source>
        <translation>Celkem v zahraničí</translation>
    </message>
</context>
<context>
    <name>TDriver</name>
    <message>
        <source>Error parsing data</source>
        <translation>Chyba při čtení dat</translation>
    </message>
</context>
<context>
    <name>TExportBuilder</name>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Fee</source>
        <translation>Stravné</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Měna</translation>
    </message>
    <message>
        <source>Driver ID</source>
        <translation>ID řidiče</translation>
    </message>
    <message>
        <source>No Driver ID.</source>
        <translation>ID řidiče chybí.</translation>
    </message>
</context>
<context>
    <name>TFolderChooser</name>
    <message>
        <source>Folder</source>
        <translation>Složka</translation>
    </message>
    <message>
        <source>Look in:</source>
        <translation>Hledat v:</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Složka:</translation>
    </message>
    <message>
        <source>Show:</source>
        <translation>Zobrazit:</translation>
    </message>
    <message>
        <source>&amp;Choose</source>
        <translation>&amp;Vybrat</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
</context>
<context>
    <name>TIniFile</name>
    <message>
        <source>it cannot be read: %1</source>
        <translation>nelze jej přečíst: %1</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>není to obyčejný soubor</translation>
    </message>
    <message>
        <source>it is larger than %1 MB</source>
        <translation>je větší než %1 MB</translation>
    </message>
</context>
<context>
    <name>TLoginDialog</name>
    <message>
        <source>Login</source>
        <translation>Přihlásit</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Uživatelské jméno:</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Uživatelské jméno</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Heslo:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Authentication failed. Please correct the credentials and try again.</source>
        <translation>Přihlášení se nezdařilo. Opravte prosím přihlašovací údaje a zkuste to znovu.</translation>
    </message>
    <message>
        <source>The service could not be reached or answered with an error, so the credentials were not checked.
%1</source>
        <translation>Službu se nepodařilo zastihnout nebo odpověděla chybou, přihlašovací údaje proto nebyly ověřeny.
%1</translation>
    </message>
    <message>
        <source>Sign In</source>
        <comment>Window title, a noun (the act of signing in); the button&apos;s &quot;Login&quot; is the verb</comment>
        <translation>Přihlášení</translation>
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
        <translation>Tisk</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Nastavení</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>Přihlásit</translation>
    </message>
    <message>
        <source>Click New to calculate</source>
        <translation>Výpočet spustíte tlačítkem Nový</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Odhlásit</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>Odhlásit</translation>
    </message>
    <message>
        <source>The vehicle list is empty.</source>
        <translation>Seznam vozidel je prázdný.</translation>
    </message>
    <message>
        <source>Sign in to calculate</source>
        <translation>Pro výpočet se nejprve přihlaste</translation>
    </message>
</context>
<context>
    <name>TMessageBox</name>
    <message>
        <source>Information</source>
        <translation>Informace</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Upozornění</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Potvrzení</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ano</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Ne</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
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
        <translation>Začátek období:</translation>
    </message>
    <message>
        <source>Query Interval End:</source>
        <translation>Konec období:</translation>
    </message>
    <message>
        <source>Query</source>
        <translation>Vypočítat</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Please select a vehicle.</source>
        <translation>Vyberte prosím vozidlo.</translation>
    </message>
    <message>
        <source>The end of the query interval must be later than its start.</source>
        <translation>Konec období nesmí být dříve než jeho začátek.</translation>
    </message>
    <message>
        <source>Too long time interval selected. The maximum is 90 days.</source>
        <translation>Zvolené období je příliš dlouhé. Zadat lze nejvýše 90 dní.</translation>
    </message>
    <message>
        <source>The date &quot;%1&quot; cannot be read. Please enter a date like %2.</source>
        <translation>Datum „%1“ nelze přečíst. Zadejte prosím datum ve tvaru %2.</translation>
    </message>
</context>
<context>
    <name>TPdfPageDialog</name>
    <message>
        <source>Page of the PDF files</source>
        <translation>Stránka souborů PDF</translation>
    </message>
    <message>
        <source>Paper size:</source>
        <translation>Velikost papíru:</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Na výšku</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Na šířku</translation>
    </message>
    <message>
        <source>Orientation:</source>
        <translation>Orientace:</translation>
    </message>
    <message>
        <source>Left margin (mm):</source>
        <translation>Levý okraj (mm):</translation>
    </message>
    <message>
        <source>Top margin (mm):</source>
        <translation>Horní okraj (mm):</translation>
    </message>
    <message>
        <source>Right margin (mm):</source>
        <translation>Pravý okraj (mm):</translation>
    </message>
    <message>
        <source>Bottom margin (mm):</source>
        <translation>Dolní okraj (mm):</translation>
    </message>
</context>
<context>
    <name>TPrintReportDialog</name>
    <message>
        <source>Print</source>
        <translation>Tisk</translation>
    </message>
    <message>
        <source>Documents to print</source>
        <translation>Dokumenty k tisku</translation>
    </message>
    <message>
        <source>Select Printer</source>
        <translation>Tiskárna</translation>
    </message>
    <message>
        <source>Printer Setting</source>
        <translation>Nastavení tiskárny</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>PDF file</source>
        <translation>Soubor PDF</translation>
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
        <translation>Dokumenty k exportu</translation>
    </message>
    <message>
        <source>Selected documents sent to the printer.</source>
        <translation>Vybrané dokumenty byly odeslány na tiskárnu.</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>a %n další</numerusform>
            <numerusform>a %n další</numerusform>
            <numerusform>a %n dalších</numerusform>
        </translation>
    </message>
    <message>
        <source>These documents could not be written:

%1</source>
        <translation>Tyto dokumenty nebylo možné zapsat:

%1</translation>
    </message>
    <message>
        <source>These files were written to %1:

%2</source>
        <translation>Do složky %1 byly zapsány tyto soubory:

%2</translation>
    </message>
    <message>
        <source>Folder for the CSV files</source>
        <translation>Složka pro soubory CSV</translation>
    </message>
    <message>
        <source>Folder for the PDF files</source>
        <translation>Složka pro soubory PDF</translation>
    </message>
</context>
<context>
    <name>TReportPrinter</name>
    <message>
        <source>The document could not be started on the printer.</source>
        <translation>Tisk dokumentu se nepodařilo zahájit.</translation>
    </message>
    <message>
        <source>The document could not be finished on the printer.</source>
        <translation>Tisk dokumentu se nepodařilo dokončit.</translation>
    </message>
    <message>
        <source>The printer could not begin a new page.</source>
        <translation>Tiskárna nemohla začít novou stránku.</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Celkem</translation>
    </message>
</context>
<context>
    <name>TReportTreeModel</name>
    <message>
        <source>Day</source>
        <translation>Den</translation>
    </message>
    <message>
        <source>Daily Fee</source>
        <translation>Stravné za den</translation>
    </message>
    <message>
        <source>Monthly Total</source>
        <translation>Celkem za měsíc</translation>
    </message>
    <message>
        <source>No previous data available, and the vehicle tour begins abroad.</source>
        <translation>Starší data nejsou k dispozici a cesta vozidla začíná v zahraničí.</translation>
    </message>
    <message>
        <source>The vehicles tour is not finished.</source>
        <translation>Cesta vozidla ještě neskončila.</translation>
    </message>
    <message>
        <source>Total Stay</source>
        <translation>Celková doba</translation>
    </message>
    <message>
        <source>Wait</source>
        <translation>Stání</translation>
    </message>
    <message>
        <source>On the way</source>
        <translation>Jízda</translation>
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
        <translation>národního prostředí %1</translation>
    </message>
    <message>
        <source>it holds no fee rules of a home country</source>
        <translation>neobsahuje pravidla náhrad žádné domovské země</translation>
    </message>
    <message>
        <source>its ConfigVersion &quot;%1&quot; is not a version this program reads</source>
        <translation>jeho ConfigVersion „%1“ není verze, kterou tento program umí číst</translation>
    </message>
    <message>
        <source>Cannot move the rejected configuration %1 aside: %2</source>
        <translation>Odmítnutou konfiguraci %1 nelze odložit stranou: %2</translation>
    </message>
</context>
<context>
    <name>TSettingsDialog</name>
    <message>
        <source>Cannot save config file!</source>
        <translation>Nastavení nelze uložit!</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Nastavení</translation>
    </message>
    <message>
        <source>Current Country</source>
        <translation>Domovská země</translation>
    </message>
    <message>
        <source>Fees &amp;&amp; Categories</source>
        <translation>Sazby a pásma</translation>
    </message>
    <message>
        <source>Destination Countries</source>
        <translation>Cílové země</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Země</translation>
    </message>
    <message>
        <source>Fee</source>
        <translation>Stravné</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Přidat</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Upravit</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Odebrat</translation>
    </message>
    <message>
        <source>Foreign Fee Categories</source>
        <translation>Pásma zahraničního stravného</translation>
    </message>
    <message>
        <source>Time Spent (hour)</source>
        <translation>Doba (h)</translation>
    </message>
    <message>
        <source>Domestic Fee Categories</source>
        <translation>Pásma tuzemského stravného</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>Obecné</translation>
    </message>
    <message>
        <source>Maximum allowed wait interval (hour)</source>
        <translation>Nejdelší povolené stání (hodiny)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Uložit</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Match with system language</source>
        <translation>podle umístění počítače</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the selected item?</source>
        <translation>Opravdu odebrat vybranou položku?</translation>
    </message>
    <message>
        <source>The fee categories do not cover a whole day.</source>
        <translation>Pásma zahraničního stravného nepokrývají celý den.</translation>
    </message>
    <message>
        <source>The internal fee categories do not cover a whole day.</source>
        <translation>Pásma tuzemského stravného nepokrývají celý den.</translation>
    </message>
</context>
<context>
    <name>TVehicle</name>
    <message>
        <source>Error parsing data</source>
        <translation>Chyba při čtení dat</translation>
    </message>
</context>
<context>
    <name>TWorkingDialog</name>
    <message>
        <source>Working</source>
        <translation>Zpracovává se</translation>
    </message>
    <message>
        <source>Requesting data...</source>
        <translation>Načítají se data...</translation>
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
dokument zapíše jeden soubor CSV: nejprve za vozidlo, potom za každého řidiče,
přesně jako Export v programu se všemi dokumenty zaškrtnutými. S --format pdf
(nebo both) se každý dokument zapíše také, nebo místo toho, jako soubor PDF
v tiskové podobě (A4, čísla stránek, celková částka a řádek pro podpis)
se stejným názvem jako soubor CSV, jen s příponou .pdf: listy, které řidiči
podepisují.</translation>
    </message>
    <message>
        <source>The password is never given on the command line: it is taken from the
environment variable MARVO_PASSWORD, or, with --password-stdin, from the first
line of standard input.</source>
        <translation>Heslo se nikdy nezadává na příkazovém řádku: bere se z proměnné prostředí
MARVO_PASSWORD, nebo s --password-stdin z prvního řádku standardního vstupu.</translation>
    </message>
    <message>
        <source>The configuration is read as the program reads it: $APPDATA/Zelvan/Config.ini
when APPDATA is set, else $XDG_CONFIG_HOME/Zelvan/Config.ini (~/.config), else
Defaults.ini; Defaults.ini, ServiceConfig.ini and CountryCodes.ini come from
the folder of this executable (or ../share/zelvan-marvo-calculator when
installed). Nothing is ever saved.</source>
        <translation>Nastavení se čte stejně jako v programu: $APPDATA/Zelvan/Config.ini, je-li
nastavena proměnná APPDATA, jinak $XDG_CONFIG_HOME/Zelvan/Config.ini
(~/.config), jinak Defaults.ini; Defaults.ini, ServiceConfig.ini
a CountryCodes.ini se berou ze složky tohoto programu (po instalaci
z ../share/zelvan-marvo-calculator). Nic se nikdy neukládá.</translation>
    </message>
    <message>
        <source>The language of the files and messages is the program&apos;s: Czech in the Czech
Republic, Slovak in Slovakia, English elsewhere (the country of the time zone,
else of the locale). Numbers and day names follow the locale.</source>
        <translation>Soubory i zprávy jsou v jazyce programu: česky v České republice, slovensky
na Slovensku, jinde anglicky (podle země časového pásma, jinak podle národního
prostředí). Čísla a názvy dnů se řídí národním prostředím.</translation>
    </message>
    <message>
        <source>The interval is whole days, at most 90 days from start to end; without --from
and --to it is the previous calendar month.</source>
        <translation>Období tvoří celé dny, od začátku do konce nejvýše 90 dní; bez --from a --to
je to předchozí kalendářní měsíc.</translation>
    </message>
    <message>
        <source>PDF files need no display: without DISPLAY or WAYLAND_DISPLAY (cron) the
program draws offscreen, unless QT_QPA_PLATFORM says otherwise.</source>
        <translation>Soubory PDF nepotřebují displej: bez DISPLAY či WAYLAND_DISPLAY (cron) program
kreslí mimo obrazovku (offscreen), pokud QT_QPA_PLATFORM neurčuje jinak.</translation>
    </message>
    <message>
        <source>Output: the path of every file written, one per line, on standard output
(per report the CSV file first, then the PDF file).
Messages go to standard error; configuration errors of the calculation as
&quot;error: &lt;message&gt;&quot;, one per line.</source>
        <translation>Výstup: cesta ke každému zapsanému souboru, jedna na řádek, na standardní
výstup (u každého dokumentu nejprve soubor CSV, potom soubor PDF).
Zprávy jdou na standardní chybový výstup; chyby nastavení při výpočtu jako
&quot;error: &lt;zpráva&gt;&quot;, jedna na řádek.</translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation>Zobrazí tuto nápovědu.</translation>
    </message>
    <message>
        <source>The vehicle: its identifier at the service or its display name.</source>
        <translation>Vozidlo: jeho identifikátor ve službě, nebo zobrazovaný název.</translation>
    </message>
    <message>
        <source>vehicle</source>
        <comment>value in the help</comment>
        <translation>vozidlo</translation>
    </message>
    <message>
        <source>The service account; the last signed-in user name by default.</source>
        <translation>Účet ve službě; výchozí je naposledy přihlášené uživatelské jméno.</translation>
    </message>
    <message>
        <source>name</source>
        <comment>value in the help</comment>
        <translation>jméno</translation>
    </message>
    <message>
        <source>First day of the interval.</source>
        <translation>První den období.</translation>
    </message>
    <message>
        <source>Last day of the interval.</source>
        <translation>Poslední den období.</translation>
    </message>
    <message>
        <source>Folder for the files (created when missing).</source>
        <translation>Složka pro soubory (chybí-li, vytvoří se).</translation>
    </message>
    <message>
        <source>dir</source>
        <comment>value in the help</comment>
        <translation>složka</translation>
    </message>
    <message>
        <source>What to write per report: csv (the default), pdf (the printed layout) or both.</source>
        <translation>Co zapsat za každý dokument: csv (výchozí), pdf (tisková podoba), nebo both (obojí).</translation>
    </message>
    <message>
        <source>The same as --format both.</source>
        <translation>Totéž co --format both.</translation>
    </message>
    <message>
        <source>The service&apos;s address instead of the configured one.</source>
        <translation>Adresa služby místo adresy z nastavení.</translation>
    </message>
    <message>
        <source>Read the password from the first line of standard input.</source>
        <translation>Přečte heslo z prvního řádku standardního vstupu.</translation>
    </message>
    <message>
        <source>Unexpected argument: %1</source>
        <translation>Nečekaný argument: %1</translation>
    </message>
    <message>
        <source>--vehicle and --out are required; see --help.</source>
        <translation>Je třeba zadat --vehicle a --out; viz --help.</translation>
    </message>
    <message>
        <source>--format needs csv, pdf or both.</source>
        <translation>--format vyžaduje csv, pdf nebo both.</translation>
    </message>
    <message>
        <source>--pdf means --format both; give only one of them.</source>
        <translation>--pdf znamená --format both; zadejte jen jedno z nich.</translation>
    </message>
    <message>
        <source>--from needs a date as yyyy-mm-dd.</source>
        <translation>--from vyžaduje datum ve tvaru yyyy-mm-dd.</translation>
    </message>
    <message>
        <source>--to needs a date as yyyy-mm-dd.</source>
        <translation>--to vyžaduje datum ve tvaru yyyy-mm-dd.</translation>
    </message>
    <message>
        <source>No user name: give --user (the configuration has none).</source>
        <translation>Chybí uživatelské jméno: zadejte --user (v nastavení žádné není).</translation>
    </message>
    <message>
        <source>No password: set MARVO_PASSWORD or use --password-stdin.</source>
        <translation>Chybí heslo: nastavte MARVO_PASSWORD, nebo použijte --password-stdin.</translation>
    </message>
    <message>
        <source>Unknown vehicle &quot;%1&quot;. The account has: %2</source>
        <translation>Neznámé vozidlo „%1“. Vozidla účtu: %2</translation>
    </message>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>Složku %1 nelze vytvořit</translation>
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
  0  soubory byly zapsány
  1  pro zadané období nejsou k dispozici žádná data
  2  chybné argumenty (neznámé vozidlo, chybné datum, nepřípustné období,
     chybí heslo, neznámý formát)
  3  služba odpověděla a odmítla uživatelské jméno nebo heslo
  4  soubor nebylo možné zapsat (ostatní byly zapsány)
  5  službu se nepodařilo zastihnout nebo odpověděla chybou (spojení odmítnuto,
     vypršel čas, chyba HTTP, poškozená odpověď)
  6  konfigurace byla odmítnuta (nic se nepočítalo), nebo výpočet narazil na chyby
     konfigurace (soubory zapsány, chyby vypsány na standardní chybový výstup)</translation>
    </message>
    <message>
        <source>the computer&apos;s location (%1)</source>
        <translation>umístění počítače (%1)</translation>
    </message>
    <message>
        <source>the first home country of the rules (the computer&apos;s location, %1, has no rules of its own)</source>
        <translation>první domovské země pravidel (umístění počítače, %1, nemá vlastní pravidla)</translation>
    </message>
    <message>
        <source>the first home country of the rules (the computer&apos;s location is not known)</source>
        <translation>první domovské země pravidel (umístění počítače není známo)</translation>
    </message>
    <message>
        <source>home country %1, taken from %2, because no home country is chosen in %3. To choose one, select it in the program&apos;s Settings and save, or set TZ (for example TZ=Europe/Prague or TZ=Europe/Bratislava).</source>
        <translation>domovská země %1, převzatá z %2, protože v %3 není žádná domovská země zvolena. Zvolte ji v Nastavení programu a uložte, nebo nastavte TZ (například TZ=Europe/Prague nebo TZ=Europe/Bratislava).</translation>
    </message>
    <message>
        <source>Password: </source>
        <translation>Heslo: </translation>
    </message>
    <message>
        <source>The configuration file %1 cannot be used: %2. Nothing was calculated: the default rules would give other amounts. Correct the file, or start the program once (it keeps the file aside and uses the default rules).</source>
        <translation>Konfigurační soubor %1 nelze použít: %2. Nic se nepočítalo: výchozí pravidla by dala jiné částky. Opravte soubor, nebo jednou spusťte program (soubor odloží stranou a použije výchozí pravidla).</translation>
    </message>
</context>
</TS>
