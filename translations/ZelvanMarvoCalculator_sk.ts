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
</context>
<context>
    <name>TBasicReportFrame</name>
    <message>
        <source>Total Fee</source>
        <translation>Stravné spolu</translation>
    </message>
</context>
<context>
    <name>TCalculateReportFrame</name>
    <message>
        <source>No data available for the specified interval.</source>
        <translation>Pre zadané obdobie nie sú k dispozícii žiadne údaje.</translation>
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
        <source>Invalid counfiguration. Fee not found for country.</source>
        <translation>Chybné nastavenie: pre krajinu nie je zadaná sadzba stravného.</translation>
    </message>
    <message>
        <source>Invalid counfiguration. Category not found.</source>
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
    <name>TLoginDialog</name>
    <message>
        <source>Login</source>
        <translation>Prihlásiť</translation>
    </message>
    <message>
        <source>UserName:</source>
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
        <source>The query end interval should be greater then start.</source>
        <translation>Koniec obdobia nesmie byť skôr ako jeho začiatok.</translation>
    </message>
    <message>
        <source>Too long time interval selected. The maximum is 90 days.</source>
        <translation>Zvolené obdobie je príliš dlhé. Zadať možno najviac 90 dní.</translation>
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
        <source>Selected documents are exported successfully.</source>
        <translation>Vybrané dokumenty boli úspešne exportované.</translation>
    </message>
    <message>
        <source>Selected documents sent to the printer.</source>
        <translation>Vybrané dokumenty boli odoslané na tlačiareň.</translation>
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
        <source>Are you sure to remove selected item?</source>
        <translation>Naozaj odobrať vybranú položku?</translation>
    </message>
    <message>
        <source>The fee categories not cover a whole day.</source>
        <translation>Pásma zahraničného stravného nepokrývajú celý deň.</translation>
    </message>
    <message>
        <source>The internal fee categories not cover a whole day.</source>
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
</TS>
