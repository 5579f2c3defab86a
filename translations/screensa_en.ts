<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>PhotoOptionsWindow</name>
    <message numerus="yes">
        <source>%n pictures in %1, and its subfolders</source>
        <translation>
            <numerusform>%n picture in %1, and its subfolders</numerusform>
            <numerusform>%n pictures in %1, and its subfolders</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pictures in %1</source>
        <translation>
            <numerusform>%n picture in %1</numerusform>
            <numerusform>%n pictures in %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n %1 files: tick %2 to show them</source>
        <translation>
            <numerusform>%n %1 file: tick %2 to show it</numerusform>
            <numerusform>%n %1 files: tick %2 to show them</numerusform>
        </translation>
    </message>
</context>
</TS>
