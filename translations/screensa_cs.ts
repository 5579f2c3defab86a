<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>PhotoOptionsWindow</name>
    <message>
        <source>&amp;Bitmaps, icons and metafiles</source>
        <translation>&amp;Bitmapy, ikony a metasoubory</translation>
    </message>
    <message>
        <source>bitmap, icon and metafile</source>
        <translation>bitmap, ikon a metasouborů</translation>
    </message>
    <message>
        <source>Photos and effects</source>
        <translation>Fotky a efekty</translation>
    </message>
    <message>
        <source>&amp;Choose...</source>
        <translation>V&amp;ybrat...</translation>
    </message>
    <message>
        <source>Picture folder:</source>
        <translation>Složka s obrázky:</translation>
    </message>
    <message>
        <source>Kinds:</source>
        <translation>Druhy obrázků:</translation>
    </message>
    <message>
        <source>As it &amp;is</source>
        <translation>Pův&amp;odní velikost</translation>
    </message>
    <message>
        <source>&amp;Fit to the screen</source>
        <translation>&amp;Zmenšit na obrazovku</translation>
    </message>
    <message>
        <source>Fi&amp;ll the screen</source>
        <translation>Vyp&amp;lnit obrazovku</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Velikost:</translation>
    </message>
    <message>
        <source>As lis&amp;ted</source>
        <translation>Podle výpisu slož&amp;ky</translation>
    </message>
    <message>
        <source>Shuffle&amp;d</source>
        <translation>&amp;Náhodně</translation>
    </message>
    <message>
        <source>Order:</source>
        <translation>Pořadí:</translation>
    </message>
    <message>
        <source>Pictures from s&amp;ubfolders too</source>
        <translation>I obrázky z po&amp;dsložek</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Vypnuto</translation>
    </message>
    <message>
        <source>Fad&amp;e in:</source>
        <translation>P&amp;rolínání:</translation>
    </message>
    <message>
        <source>A picture on every &amp;monitor</source>
        <translation>Obrázek na každé&amp;m monitoru</translation>
    </message>
    <message>
        <source>Captions: file &amp;name and date taken</source>
        <translation>Popisky: náz&amp;ev souboru a datum pořízení</translation>
    </message>
    <message>
        <source>Seconds per pictu&amp;re:</source>
        <translation>&amp;Sekund na obrázek:</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Uložit</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Storno</translation>
    </message>
    <message>
        <source>The mask %1 is kept as it is until a tick changes.</source>
        <translation>Maska %1 zůstane, jak je, dokud nezměníte zaškrtnutí.</translation>
    </message>
    <message>
        <source>Picture folder</source>
        <translation>Složka s obrázky</translation>
    </message>
    <message>
        <source>Counting...</source>
        <translation>Počítám...</translation>
    </message>
    <message>
        <source>The folder cannot be read: %1</source>
        <translation>Složku nelze přečíst: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n pictures in %1, and its subfolders</source>
        <translation>
            <numerusform>%n obrázek v %1 a jejích podsložkách</numerusform>
            <numerusform>%n obrázky v %1 a jejích podsložkách</numerusform>
            <numerusform>%n obrázků v %1 a jejích podsložkách</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pictures in %1</source>
        <translation>
            <numerusform>%n obrázek v %1</numerusform>
            <numerusform>%n obrázky v %1</numerusform>
            <numerusform>%n obrázků v %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n %1 files: tick %2 to show them</source>
        <translation>
            <numerusform>%n soubor %1: zaškrtněte %2, aby se zobrazil</numerusform>
            <numerusform>%n soubory %1: zaškrtněte %2, aby se zobrazily</numerusform>
            <numerusform>%n souborů %1: zaškrtněte %2, aby se zobrazily</numerusform>
        </translation>
    </message>
    <message>
        <source>It holds no pictures of these kinds.</source>
        <translation>Nejsou v ní žádné obrázky těchto druhů.</translation>
    </message>
</context>
</TS>
