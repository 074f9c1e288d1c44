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
</context>
<context>
    <name>TBasicReportFrame</name>
    <message>
        <source>Total Fee</source>
        <translation>Stravné celkem</translation>
    </message>
</context>
<context>
    <name>TCalculateReportFrame</name>
    <message>
        <source>No data available for the specified interval.</source>
        <translation>Pro zadané období nejsou k dispozici žádná data.</translation>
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
        <source>Invalid counfiguration. Fee not found for country.</source>
        <translation>Chybné nastavení: pro zemi není zadaná sazba stravného.</translation>
    </message>
    <message>
        <source>Invalid counfiguration. Category not found.</source>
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
    <name>TLoginDialog</name>
    <message>
        <source>Login</source>
        <translation>Přihlásit</translation>
    </message>
    <message>
        <source>UserName:</source>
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
        <source>The query end interval should be greater then start.</source>
        <translation>Konec období nesmí být dříve než jeho začátek.</translation>
    </message>
    <message>
        <source>Too long time interval selected. The maximum is 90 days.</source>
        <translation>Zvolené období je příliš dlouhé. Zadat lze nejvýše 90 dní.</translation>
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
        <source>Selected documents are exported successfully.</source>
        <translation>Vybrané dokumenty byly úspěšně exportovány.</translation>
    </message>
    <message>
        <source>Selected documents sent to the printer.</source>
        <translation>Vybrané dokumenty byly odeslány na tiskárnu.</translation>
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
        <source>Are you sure to remove selected item?</source>
        <translation>Opravdu odebrat vybranou položku?</translation>
    </message>
    <message>
        <source>The fee categories not cover a whole day.</source>
        <translation>Pásma zahraničního stravného nepokrývají celý den.</translation>
    </message>
    <message>
        <source>The internal fee categories not cover a whole day.</source>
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
</TS>
