<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>TMarks</name>
    <message>
        <source>Not used: not a number in your notation</source>
        <translation>Nicht verwendet: keine Zahl in Ihrer Schreibweise</translation>
    </message>
    <message>
        <source>Not used: no column has this value; length and diameter must be above zero, the temperature above absolute zero</source>
        <translation>Nicht verwendet: keine Säule hat diesen Wert; Länge und Durchmesser müssen über null liegen, die Temperatur über dem absoluten Nullpunkt</translation>
    </message>
    <message>
        <source>Not used: not possible for a gas flow</source>
        <translation>Nicht verwendet: für eine Gasströmung nicht möglich</translation>
    </message>
</context>
</TS>
