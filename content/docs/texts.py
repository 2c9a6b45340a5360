"""The German texts of the shipped documents (docs.py sets them). Blocks are ("h1", text),
("h2", text), ("h3", text), ("p", text), ("small", text), ("ul", [items]) or ("table", rows);
texts use reportlab's mark-up (<b>, <i>) and only characters of Windows-1252."""

EDITION_NAMES = {
    "D1": "Fallende Buchstaben",
    "D2": "Fehler finden",
    "D3": "Richtig schreiben",
}

GUIDE_COVER = [
    ("p", "Quorbel-D besteht aus drei Lernspielen zum Lesen und Rechtschreiben für die Grundschule und "
          "für die Förderung in den Klassen 5 bis 9. Alle drei Spiele werden über denselben Startbildschirm "
          "gestartet, teilen sich die Spielerliste, die Bildersets, die Töne und die Farbdesigns und "
          "lassen sich mit dem Leveleditor an eine Klasse oder an ein einzelnes Kind anpassen."),
    ("ul", ["<b>Quorbel-D1 \u2013 Fallende Buchstaben</b>: ein Wort wird gezeigt, dann fallen seine "
            "Buchstaben einzeln herunter und werden an ihren Platz gelenkt, gedreht und gespiegelt.",
            "<b>Quorbel-D2 \u2013 Fehler finden</b>: ein Wort erscheint mit genau einem falschen Buchstaben; "
            "der falsche Buchstabe wird angeklickt.",
            "<b>Quorbel-D3 \u2013 Richtig schreiben</b>: mehrere Schreibweisen eines Wortes stehen "
            "untereinander; die richtige wird angeklickt."]),
    ("p", "Dieses Begleitheft erklärt die Spiele, die Stufen und Schwierigkeitsgrade, jeden Parameter der "
          "Stufentabellen, das Anlegen eigener Wörterlisten und Ausnahmen, Testspiele, die Austauschdatei, "
          "die Kopie auf einen USB-Stick und den gemeinsamen Datenordner mehrerer Computer."),
]

PARAMETERS = {
    "D1": {
        "Geschwindigkeit [%]": "wie schnell die Buchstaben fallen, in Prozent der Grundgeschwindigkeit; "
                               "20 bedeutet 20 % schneller.",
        "Anzahl Wörter pro Runde": "so viele Wörter hat eine Runde.",
        "Runden zum Weiterkommen": "so viele Runden müssen im Zeitwert gespielt werden, damit die nächste "
                                   "Stufe erreicht ist. Geübt werden also Wörter pro Runde mal Runden.",
        "Zeitwert zum Weiterkommen [ms]": "die mittlere Zeit je Wort in Millisekunden, die erreicht werden "
                                          "soll; das Balkendiagramm zeigt sie als gestrichelte Linie. 3000 "
                                          "bedeutet 3 Sekunden.",
        "Strafabzug bei Fehler[ms]": "diese Zeit wird für ein falsch gebautes Wort gezählt.",
        "Wortanzeige vorher unten [ms]": "so lange wird das Wort unten gezeigt, bevor es gebaut wird.",
        "Wortanzeige permanent": "mit Häkchen bleibt das Wort oben rechts die ganze Zeit sichtbar.",
        "Zielposition blinkt": "mit Häkchen blinkt der Platz, an den der fallende Buchstabe gehört.",
        "Mauer weg nach x Richtigen": "nach so vielen richtigen Wörtern verschwindet eine Reihe der Mauer.",
        "Startlage": "wie die Buchstaben ankommen: normal, gedreht oder gespiegelt und gedreht.",
        "Zusatzbuchstaben": "Buchstaben, die nicht zum Wort gehören und weggeworfen werden müssen: keine, "
                            "x, die Spiegelbuchstaben bdpqnu oder alle.",
        "Anzeigezeit richtiges Wort [ms]": "so lange bleibt ein richtig gebautes Wort stehen.",
        "Anzeigezeit falsches Wort [ms]": "so lange wird nach einem Fehler das richtige Wort gezeigt.",
        "Geschwindigkeit [+%]": "für die mittlere und die schwierige Stufe: so viel Prozent fallen die "
                                "Buchstaben schneller.",
        "Verstümmelte Zeichen": "für die mittlere und die schwierige Stufe: mit Häkchen sind die Buchstaben "
                                "teilweise verdeckt und müssen trotzdem erkannt werden.",
    },
    "D2": {
        "maximale Wartezeit [ms]": "das falsch geschriebene Wort erscheint, der falsche Buchstabe soll "
                                   "angeklickt werden; nach dieser Zeit in Millisekunden wird die Lösung "
                                   "gezeigt.",
        "Anzahl Wörter pro Runde": "so viele Wörter werden in jeder Runde der Stufe bearbeitet.",
        "Runden zum Weiterkommen": "so viele Runden müssen im Zeitwert gespielt werden, damit die nächste "
                                   "Stufe erreicht ist.",
        "Zeitwert zum Weiterkommen [ms]": "die mittlere Zeit je Wort, die erreicht werden soll; das "
                                          "Balkendiagramm zeigt sie als gestrichelte Linie. Der Eintrag 3000 "
                                          "besagt, dass 3 Sekunden Zeit zur Verfügung stehen.",
        "Strafabzug bei Fehler[ms]": "ein falsch angeklickter Buchstabe bekommt diesen Zeitwert "
                                     "zugewiesen.",
        "Große Zeichen": "mit Häkchen erscheinen die Wörter in großen Buchstaben (bis zu 12 Buchstaben "
                         "passen in die Zeile), sonst in kleinen (bis zu 17); große Zeichen helfen bei "
                         "kurzen Wörtern der unteren Stufen.",
        "Anzeigezeit richtiges Wort [ms]": "so lange bleibt das Wort stehen, nachdem der falsche Buchstabe "
                                           "gefunden wurde.",
        "Anzeigezeit falsches Wort [ms]": "so lange wird nach einem Fehler das richtige Wort gezeigt, damit "
                                          "es sich einprägt.",
        "Zeit zum Weiterkommen [-ms]": "für die mittlere und die schwierige Stufe: um so viele "
                                       "Millisekunden wird der Zeitwert zum Weiterkommen kleiner.",
        "Verstümmelte Zeichen": "für die mittlere und die schwierige Stufe: mit Häkchen sind die Buchstaben "
                                "teilweise verdeckt.",
    },
    "D3": {
        "maximale Wartezeit [ms]": "die falsch geschriebenen Wörter und das richtige erscheinen; das richtig "
                                   "geschriebene Wort soll erkannt und angeklickt werden. Nach dieser Zeit "
                                   "wird die Lösung gezeigt. Sie reicht einem Kind, das so schnell liest wie "
                                   "die meisten seines Alters, für die längste Gruppe der Stufe; darum steigt "
                                   "sie in den Stufen 11 und 12 wieder.",
        "Anzahl Wörter pro Runde": "so viele Wörter werden in jeder Runde der Stufe bearbeitet.",
        "Runden zum Weiterkommen": "so viele Runden müssen im Zeitwert gespielt werden, damit die nächste "
                                   "Stufe erreicht ist.",
        "Zeitwert zum Weiterkommen [ms]": "die mittlere Zeit je Wort, die erreicht werden soll; das "
                                          "Balkendiagramm zeigt sie als gestrichelte Linie.",
        "Strafabzug bei Fehler[ms]": "ein falsch ausgewähltes Wort bekommt diesen Zeitwert zugewiesen.",
        "Anzeigezeit richtiges Wort [ms]": "so lange bleibt das richtige Wort stehen, nachdem es angeklickt "
                                           "wurde.",
        "Anzeigezeit falsches Wort [ms]": "so lange wird das richtige Wort gezeigt, wenn es nicht gefunden "
                                          "wurde, damit es sich einprägt.",
        "Zeit zum Weiterkommen [-ms]": "für die mittlere und die schwierige Stufe: um so viele "
                                       "Millisekunden wird der Zeitwert zum Weiterkommen kleiner.",
        "Verstümmelte Zeichen": "wird in Quorbel-D3 nur vermerkt: die schwierige Stufe zeigt die Wörter "
                                "immer mit teilweise verdeckten Buchstaben, die leichte und die mittlere nie.",
    },
}

GUIDE = [
    [("h1", "1. Die drei Spiele"),
     ("p", "Nach dem Start von <b>quorbel-d</b> erscheint der Startbildschirm. Ein Klick auf eines der drei "
           "Felder startet das Spiel; wenn es beendet ist, erscheint der Startbildschirm wieder. Unten führt "
           "ein Feld zur Homepage, ein anderes beendet das Programm."),
     ("h2", "Quorbel-D1: Fallende Buchstaben"),
     ("p", "Zuerst wird ein Wort gezeigt. Danach fallen seine Buchstaben einzeln von oben ins Spielfeld und "
           "werden mit der Tastatur oder der Maus über ihren Platz in der Wortzeile gelenkt. Manche Buchstaben "
           "kommen gedreht oder gespiegelt an und müssen erst richtig hingestellt werden; Buchstaben, die "
           "nicht zum Wort gehören, werden weggeworfen. Jeder Fehler lässt unten eine Mauer wachsen, "
           "richtige Wörter bauen sie wieder ab. Quorbel-D1 übt das genaue Hinsehen, die Reihenfolge der "
           "Buchstaben und die Spiegelbuchstaben b, d, p, q, n und u."),
     ("h2", "Quorbel-D2: Fehler finden"),
     ("p", "Ein Wort erscheint in einer breiten Zeile, aber ein Buchstabe ist falsch. Der falsche Buchstabe "
           "wird angeklickt, bevor die Zeit abläuft. Stimmt der Klick, verlässt das richtige Wort das Feld; "
           "sonst wird das richtige Wort gezeigt und seine Buchstaben fallen heraus. Die Fehler sind "
           "typische Rechtschreibfehler: ein Nomen klein geschrieben, d statt t am Silbenende, e statt ä, "
           "kk statt ck und so weiter."),
     ("h2", "Quorbel-D3: Richtig schreiben"),
     ("p", "Mehrere Schreibweisen eines Wortes stehen untereinander im Spielfeld; nur eine ist richtig. Sie "
           "wird angeklickt. Die falschen Schreibweisen dürfen anders lang sein als das Wort: ein Buchstabe "
           "fehlt, ist verdoppelt oder verwechselt. Danach fliegen die falschen Wörter davon, und das "
           "richtige bleibt noch eine Weile stehen."),
     ("h1", "2. Spieler, Stufen und Schwierigkeitsgrade"),
     ("p", "Im Hauptmenü wird ein Spieler angelegt oder aus der Liste gewählt. Jeder Spieler hat in jedem "
           "Spiel seinen eigenen Stand: die Stufe (1 bis 12), den Schwierigkeitsgrad und das Stufenset, mit "
           "dem er übt. Jede der zwölf Stufen hat drei Schwierigkeitsgrade: <b>leicht</b>, <b>mittel</b> und "
           "<b>schwer</b>. Mittel und schwer verlangen einen kürzeren Zeitwert oder eine höhere "
           "Geschwindigkeit und zeigen teilweise verdeckte (verstümmelte) Buchstaben."),
     ("p", "Eine Stufe wird in Runden gespielt. Nach jeder Runde zeigt das Balkendiagramm die mittlere Zeit je "
           "Wort; die gestrichelte Linie ist der Zeitwert zum Weiterkommen. Ein Fehler zählt mit dem "
           "Strafabzug. Wer in so vielen Runden, wie die Tabelle verlangt, unter dem Zeitwert bleibt, "
           "erreicht die nächste Stufe und sieht ein neues Tierbild."),
     ("p", "Jedes Spiel bringt zwei Stufensets mit; ein Spieler ohne eigenes Stufenset spielt das zweite:"),
     ("table", [["Spiel", "Standard-Stufenset", "Stufenset für Spieler ohne Auswahl"],
                ["Quorbel-D1", "Grundwortschatz 1-4 (levels001)", "Spiegelbuchstaben (levels011)"],
                ["Quorbel-D2", "Fehler finden 1-4 (levels002)", "Groß und klein (levels030)"],
                ["Quorbel-D3", "Richtig schreiben 1-4 (levels003)", "Lange und kurze Vokale (levels060)"]]),
     ("p", "Die Wörter aller mitgelieferten Stufensets stehen in der Datei <i>daten-pro/woerter_quorbel-d.pdf</i>, "
           "die im Optionsfenster unter \u201eWörterlisten\u201c geöffnet wird."),
     ],
    "PAGE",
    [("h1", "3. Die Parameter der Stufentabellen"),
     ("p", "Jedes Stufenset hat eine Stufentabelle (<i>levels01.dbf</i>). Sie wird im Leveleditor unter "
           "\u201eEinstellungen\u201c bearbeitet: eine Zeile je Parameter, eine Spalte je Stufe. Zeiten stehen "
           "in Millisekunden (1000 ms = 1 Sekunde). Die Tabellen zeigen die Werte der mitgelieferten "
           "Stufensets."),
     ("h2", "Quorbel-D1")],
    "D1-TABLE",
    [("h2", "Quorbel-D2")],
    "D2-TABLE",
    [("h2", "Quorbel-D3")],
    "D3-TABLE",
    "PAGE",
    [("h1", "4. Der Leveleditor"),
     ("p", "Der Leveleditor ist die Seite \u201eLeveleditor\u201c des Optionsfensters. Mit ihm entstehen eigene "
           "Stufensets: für eine Klasse, für die Vorbereitung eines Diktats oder für einzelne Problemwörter "
           "eines Kindes. Die mitgelieferten Stufensets können angesehen und kopiert, aber nicht gelöscht "
           "werden. Ein neues Stufenset beginnt als Kopie der Vorlage des Spiels."),
     ("h2", "Ein eigenes Stufenset in fünf Schritten"),
     ("ul", ["Unter \u201eWörter\u201c auf \u201eNeues Stufenset\u201c klicken und einen Namen geben.",
             "Mit \u201eAlle Wörter löschen\u201c die Wörter der Vorlage in allen Stufen entfernen.",
             "Wörter eintippen oder eine Wörterliste einfügen und die Stufen ankreuzen, die diese Wörter "
             "verwenden.",
             "Unter \u201eEinstellungen\u201c die Parameter anpassen.",
             "Unter \u201eTest\u201c die Stufen ausprobieren."]),
     ("h2", "Wörterlisten"),
     ("p", "Jede Stufe hat ihre eigene Wörterliste. Wörter einer Zeile werden durch ein Komma, ein "
           "Semikolon, ein Leerzeichen oder einen Tabulator getrennt, so dass auch eine Liste aus einer "
           "Tabellenkalkulation (CSV) passt. Erlaubt sind die Buchstaben a bis z, A bis Z, ä, ö, ü, Ä, Ö, Ü, ß "
           "und die Zeichen Punkt, Bindestrich, Schrägstrich und Ausrufezeichen. Eine Wörterliste darf als "
           "UTF-8 oder als Windows-1252 (ANSI) gespeichert sein; ein Zeichen, das es im Spiel nicht gibt, "
           "steht als Fragezeichen und wird beim Laden im Leveleditor mit seiner Zeile genannt."),
     ("ul", ["<b>Quorbel-D1</b>: ein Wort je Zeile, 2 bis 11 Buchstaben.",
             "<b>Quorbel-D2</b>: zuerst das richtig geschriebene Wort, dann bis zu acht falsche Schreibweisen. "
             "Die falschen Wörter müssen die gleiche Buchstabenanzahl haben und dürfen nur einen falschen "
             "Buchstaben enthalten, zum Beispiel <i>Korb,korb,Korp</i>. In Stufen mit großen Zeichen passen "
             "höchstens 12 Buchstaben in die Zeile, sonst 17.",
             "<b>Quorbel-D3</b>: zuerst die richtige Schreibweise, dann zwei bis neun falsche, zum Beispiel "
             "<i>Vogel,vogel,Fogel,Voggel,Foggel</i>. Die falschen Wörter dürfen anders lang sein und mehr "
             "als einen Fehler enthalten; sie sollten aber ähnlich klingen, damit die Auswahl nicht zu leicht "
             "ist. Eine Gruppe hat höchstens zehn Schreibweisen mit höchstens 12 Buchstaben."]),
     ("p", "Eine falsche Schreibweise darf kein richtiges Wort sein: \u201eRat\u201c ist kein Fehler für "
           "\u201eRad\u201c, und auch keine Befehlsform: \u201ebau\u201c ist kein Fehler für "
           "\u201eBau\u201c, denn es heißt \u201ebau ein Haus!\u201c. Auch kein anderes Wort, dessen "
           "Anfangsbuchstabe nur groß statt klein steht oder umgekehrt: wer \u201ekahn\u201c für \u201ekann\u201c "
           "liest, denkt an den \u201eKahn\u201c. Die mitgelieferten Listen sind mit "
           "deutschen Wörterbüchern und Lexika aller gebeugten Formen geprüft."),
     ("h2", "Wörtersets"),
     ("p", "Unter \u201eWörterliste einfügen\u201c stehen fertige Wörtersets nach Themen, zum Beispiel Tiere, "
           "Schule oder Jahreszeiten. Ein Klick auf \u201eMarkierte Wörterliste einfügen\u201c hängt die Wörter "
           "an die Liste der gewählten Stufe an. Jedes Spiel hat seine eigenen Wörtersets, in Quorbel-D2 "
           "und D3 schon mit ihren falschen Schreibweisen. Die Wörtersets von Quorbel-D2 brauchen keine "
           "Ausnahmen (siehe unten): sie zeigen nur falsche Schreibweisen, aus denen kein Klick auf einen "
           "anderen Buchstaben ein bekanntes Wort macht, und passen so in jedes Stufenset."),
     ("h2", "Ausnahmen in Quorbel-D2"),
     ("p", "Manchmal wird aus der falschen Schreibweise ein anderes richtiges Wort, wenn ein anderer Buchstabe "
           "geändert wird. Zu \u201eMund\u201c wird \u201eMunt\u201c gezeigt, der Fehler ist das t; "
           "wer das M anklickt, macht daraus \u201ebunt\u201c, auch ein richtiges Wort. Solche Fälle stehen "
           "in der Datei <i>ausnahmen.txt</i> des Stufensets, eine Ausnahme je Zeile: das richtige Wort, "
           "die gezeigte Schreibweise und das Wort, das ebenfalls als richtig gilt, getrennt durch Leerzeichen:"),
     ("p", "<b>Mund Munt bunt</b>"),
     ("p", "Ein Klick auf den Buchstaben, der die gezeigte Schreibweise in das dritte Wort verwandelt, zählt "
           "dann als richtig, und das dritte Wort wird als Lösung gezeigt. Eine Datei hat höchstens 500 "
           "Ausnahmen. Die mitgelieferten Listen wählen, wo es geht, falsche Schreibweisen ohne solche "
           "Lesarten, und als Ausnahme nennen sie nur Wörter, die Kinder kennen; ein Klick, der ein "
           "seltenes, fremdes oder veraltetes Wort ergibt, zählt als Fehler. Die Datei liegt im Ordner des "
           "Stufensets im Datenordner (siehe Abschnitt 8) und wird mit einem Texteditor bearbeitet, als UTF-8 "
           "oder Windows-1252 gespeichert."),
     ("h1", "5. Testspiele"),
     ("p", "Unter \u201eTest\u201c im Leveleditor wird ein Stufenset gewählt; für jede Stufe gibt es drei "
           "Knöpfe, \u201eleicht\u201c, \u201emittel\u201c und \u201eschwer\u201c. Ein Klick startet diese Stufe "
           "sofort mit dem Spieler \u201eLeveleditor\u201c, ohne den Stand eines Kindes zu verändern. Nach dem "
           "Spiel oder mit der Taste Esc geht es zurück in den Leveleditor."),
     ("h1", "6. Die Austauschdatei"),
     ("p", "Unter \u201eImport &amp; Export\u201c wird ein Stufenset in eine einzige Datei geschrieben, die "
           "per E-Mail oder auf einem Stick weitergegeben werden kann. Ihre Endung nennt das Spiel: "
           "<i>.qd1</i>, <i>.qd2</i> oder <i>.qd3</i>. Sie enthält den Namen des Sets, die Stufentabelle, die "
           "Wörterlisten der zwölf Stufen und in Quorbel-D2 die Ausnahmen. \u201eStufenset importieren\u201c "
           "legt daraus ein neues Stufenset an; gibt es schon eines mit diesem Namen, wird gefragt, ob es "
           "ersetzt werden soll. Jedes Spiel liest nur seine eigenen Austauschdateien."),
     ("h1", "7. Quorbel auf dem USB-Stick"),
     ("p", "Auf der Seite \u201eQuorbel-PRO\u201c des Optionsfensters wird Quorbel-D auf einen USB-Stick "
           "kopiert, der den Namen <b>QUORBEL-T</b> trägt. Der Stick erhält alle Programmdateien und das "
           "Startskript <i>start.sh</i>; die Spieler und Stufensets liegen dann auf dem Stick selbst. So "
           "kann ein Kind zu Hause mit seinem Stand weiterüben und ihn wieder mit in die Schule bringen. Nach "
           "dem Kopieren wird der Stick ausgeworfen."),
     ("h1", "8. Der Datenordner und ein gemeinsamer Ordner im Netz"),
     ("p", "Spieler, Spielstände und Stufensets liegen im Datenordner <i>quorbel4</i> (unter Linux in "
           "<i>~/.local/share/quorbel4</i>). Beim ersten Start werden die mitgelieferten Stufensets dorthin "
           "kopiert; eigene Stufensets erhalten die Nummern 500 bis 999."),
     ("p", "Sollen mehrere Computer einer Schule dieselben Spieler und Stufensets verwenden, wird im "
           "Programmordner eine Datei <i>netsetup.ini</i> angelegt, deren Inhalt der Pfad eines gemeinsamen "
           "Ordners ist. Quorbel legt dort den Datenordner <i>quorbel4_appdata</i> an. Ein Spieler kann "
           "immer nur an einem Computer gleichzeitig spielen, und der Leveleditor ist nur an einem Computer "
           "gleichzeitig offen; eine Sperre, die ein abgestürzter Computer hinterlässt, verfällt nach fünf "
           "Minuten."),
     ("h1", "9. Der Fehleranalysebogen"),
     ("p", "Der Fehleranalysebogen (<i>daten/fehleranalysebogen.pdf</i>, im Optionsfenster von Quorbel-D1 "
           "unter \u201eFehleranalysebogen\u201c) hilft, nach einem Diktat das passende Training zu finden: "
           "Jeder Fehler bekommt einen Strich in der Zeile seiner Fehlerart. Die Summen zeigen, welche "
           "Fehlerarten am häufigsten sind, und die letzte Spalte nennt das Spiel und das Stufenset, das "
           "sie übt.")],
]

SHEET_ROWS = [
    ("Groß- und Kleinschreibung", "hund \u2013 Hund", "D2 Groß und klein"),
    ("b, d, g am Silbenende", "Bilt \u2013 Bild", "D2 Fehler finden"),
    ("ä/e und äu/eu", "Heuser \u2013 Häuser", "D2 Fehler finden"),
    ("Umlaut ohne Punkte", "Madchen \u2013 Mädchen", "D2 Fehler finden"),
    ("v und f, ei und ai", "Fogel \u2013 Vogel", "D2 Fehler finden"),
    ("Doppelkonsonant", "Sone \u2013 Sonne", "D3 Lange und kurze Vokale"),
    ("ck und tz", "Zuker \u2013 Zucker", "D3 Lange und kurze Vokale"),
    ("ie, ih und i", "Bine \u2013 Biene", "D3 Lange und kurze Vokale"),
    ("Dehnungs-h", "Ban \u2013 Bahn", "D3 Lange und kurze Vokale"),
    ("ß, ss und s", "Fuss \u2013 Fuß", "D3 Richtig schreiben"),
    ("Spiegelbuchstaben b, d, p, q", "Dlume \u2013 Blume", "D1 Spiegelbuchstaben"),
    ("Buchstabe ausgelassen oder vertauscht", "Schwster \u2013 Schwester", "D1 Grundwortschatz"),
    ("Sonstige Fehler", "", ""),
]

SHEET_NOTE = [
    ("p", "<b>So wird der Bogen benutzt:</b> Nach einem Diktat bekommt jeder Fehler einen Strich in der Zeile "
          "seiner Fehlerart. Die Summen zeigen, welche Fehlerarten am häufigsten vorkommen; mit ihnen beginnt "
          "das Training. Die Spalte \u201eTraining\u201c nennt das Spiel von Quorbel-D und das Stufenset, das "
          "diese Fehlerart übt."),
]

WORD_BOOK_INTRO = [
    ("p", "Diese Liste enthält die Wörter aller Stufensets und Wörtersets, die mit Quorbel-D geliefert werden, "
          "nach Spiel, Stufenset und Stufe geordnet. In Quorbel-D2 stehen hinter jedem Wort in Klammern die "
          "falschen Schreibweisen, von denen das Spiel eine zeigt; in Quorbel-D3 die falschen Schreibweisen, "
          "die mit dem Wort zur Auswahl stehen. Die falschen Schreibweisen folgen festen Regeln typischer "
          "Rechtschreibfehler, und keine von ihnen ist ein richtiges deutsches Wort: auch keine gebeugte Form, "
          "keine Befehlsform und kein seltenes Fremdwort. Das prüfen deutsche Wörterbücher und Lexika aller "
          "gebeugten Formen."),
    ("p", "Eigene Stufensets und Wörterlisten entstehen im Leveleditor; wie, erklärt das Begleitheft."),
]

WORD_BOOK_EDITION = {
    "D1": "Ein Wort je Zeile; die Buchstaben fallen einzeln und werden an ihren Platz gebracht.",
    "D2": "Das Wort und in Klammern seine falschen Schreibweisen mit genau einem falschen Buchstaben. Die "
          "Stufen 1 bis 6 zeigen große Zeichen.",
    "D3": "Das Wort und in Klammern die falschen Schreibweisen seiner Gruppe.",
}
