<?xml version="1.0" encoding="UTF-8"?>
<!-- The German texts of the menus, the engine's screens and the story (the
     dialogue lines are in dialog.xml beside this file). Engine screens read the keys of "default\default";
     the hidden-object panel reads "ispy\ispy" by object name. -->
<resource name="texts" type="texts">
	<chapter name="default">
		<section name="default">
			<item name="profile1" text="Willkommen, "/>
			<item name="profile2" text="!"/>
			<item name="exit_title" text="Das Herrenhaus verlassen?"/>
			<item name="exit_message" text="Wirklich beenden?"/>
			<item name="options_title" text="Optionen"/>
			<item name="options_sound" text="Ton"/>
			<item name="options_music" text="Musik"/>
			<item name="profile_title" text="Spieler"/>
			<item name="difficulty_title" text="Spielart wählen"/>
			<item name="freeze_message" text="Zu viele Klicks! Zeiger eingefroren."/>
			<item name="found_title" text="Gefunden"/>
			<item name="diary_page1" text="Erster Tag. Die Kutsche ließ mich im Nebel am Tor von Copperfen Manor zurück."/>
			<item name="diary_note1" text="Mr Hollis, der Butler, und Ada, das Hausmädchen, empfingen mich in der Halle. Seit dem Tod des alten Herrn ist das Haus verschlossen."/>
			<item name="diary_page2" text="Erster Tag, mittags. Mr Hollis sagt, der alte Herr habe seine Sachen überall in der Halle versteckt."/>
			<item name="diary_note2" text="Darunter lagen ein Messingschlüssel und ein Stück eines Jadefroschs. Die Tür zur Bibliothek steht nun offen."/>
			<item name="diary_page3" text="Erster Tag, abends. Der Jadefrosch ist wieder ganz, und der Schrank gab den Brief des alten Herrn frei."/>
			<item name="diary_note3" text="Er schreibt von seinem Garten bei Nacht. Die Karte zeigt mir den Weg dorthin."/>
			<item name="diary_page4" text="Zweiter Tag. Unter dem Garten liegt ein Keller, in dem die Spiele des alten Herrn aufbewahrt werden."/>
			<item name="diary_note4" text="Jedes seiner sechs alten Dinge birgt ein Spiel; was eines hergibt, öffnet das nächste."/>
			<item name="diary_page5" text="Zweiter Tag, nachmittags. Der Spiegel zeigt eine Kiste mit Dreiecken, die vorher nicht da war."/>
			<item name="diary_note5" text="Ihr Bild zeigt eine Treppe, die hinauf zum Turm führt."/>
			<item name="diary_page6" text="Zweiter Tag, nachts. Die Sterne über dem Turm zeigten mir die Tafel des Drachen."/>
			<item name="diary_note6" text="Acht Spiele warten hier oben, vom Fernrohr bis zum Guckglas."/>
			<item name="diary_page7" text="Zweiter Tag, spät. Das Bild auf der Staffelei zeigt den Garten bei Nacht, von hier oben gesehen."/>
			<item name="diary_note7" text="Was auch immer der alte Herr versteckt hat, der Garten hütet es noch."/>
			<item name="nothingtodo" text="Hier gibt es nichts mehr zu tun."/>
			<item name="create_profile_title" text="Neuer Spieler"/>
			<item name="create_profile_message" text="Bitte geben Sie Ihren Namen ein:"/>
			<item name="empty_name_title" text="Kein Name"/>
			<item name="empty_name_message" text="Der Name darf nicht leer sein."/>
			<item name="exists" text="Einen Spieler mit diesem Namen gibt es schon."/>
			<item name="default_player" text="Spieler"/>
			<item name="delete_title" text="Spieler löschen"/>
			<item name="delete_message1" text="Den Spieler "/>
			<item name="delete_message2" text=" und seinen ganzen Spielstand löschen?"/>
			<item name="rename_title" text="Spieler umbenennen"/>
			<item name="rename_message" text="Bitte geben Sie den neuen Namen ein:"/>
			<item name="already_exists_title" text="Name vergeben"/>
			<item name="already_exists_message" text="Ein anderer Spieler hat diesen Namen schon."/>
			<item name="profile_corrupted_title" text="Beschädigter Spielstand"/>
			<item name="profile_corrupted_message" text="Der Spielstand dieses Spielers war beschädigt. Eine Kopie wurde aufbewahrt, der Spieler beginnt von vorn."/>
			<item name="profile_list_rebuilt_message" text="Die Spielerliste war beschädigt und wurde aus den Spielständen neu erstellt. Verlorene Namen heißen jetzt Spieler 1, 2 ... und lassen sich ändern."/>
			<item name="save_failed_title" text="Das Spiel konnte nicht gespeichert werden"/>
			<item name="save_failed_message1" text="Ihr Fortschritt konnte nicht gespeichert werden ("/>
			<item name="save_failed_message2" text="). Der letzte Spielstand bleibt erhalten, und das Spiel geht weiter."/>
		</section>
	</chapter>
	<chapter name="ispy">
		<section name="ispy">
			<item name="key" text="Messingschlüssel"/>
			<item name="candle" text="Kerze"/>
			<item name="book" text="Rotes Buch"/>
			<item name="clock" text="Uhr"/>
			<item name="apple" text="Apfel"/>
			<item name="vase" text="Blaue Vase"/>
			<item name="hat" text="Zylinder"/>
			<item name="teacup" text="Teetasse"/>
			<item name="umbrella" text="Regenschirm"/>
		</section>
	</chapter>
	<!-- The in-game interface: the inventory's item names, the map icons'
	     descriptions by day and the task lines by task name. -->
	<chapter name="inventory">
		<section name="inventory">
			<item name="key" text="Messingschlüssel"/>
			<item name="candle" text="Kerze"/>
			<item name="book" text="Rotes Buch"/>
			<item name="clock" text="Uhr"/>
			<item name="apple" text="Apfel"/>
			<item name="d1_frog_item" text="Stücke des Jadefroschs"/>
			<item name="ring" text="Silberring"/>
			<item name="shard" text="Spiegelscherbe"/>
			<item name="gem" text="Drachenauge"/>
			<item name="tower_key" text="Eiserner Schlüssel"/>
			<item name="paint" text="Farben"/>
		</section>
	</chapter>
	<chapter name="map_description">
		<section name="day1">
			<item name="map1" text="Die Halle"/>
			<item name="map2" text="Die Bibliothek"/>
			<item name="map3" text="Die Küche"/>
			<item name="map4" text="Der Garten"/>
			<item name="map5" text="Der Keller"/>
			<item name="map6" text="Der Turm"/>
		</section>
	</chapter>
	<chapter name="tasks">
		<section name="tasks">
			<item name="find_key" text="Finden Sie den Schlüssel des Arbeitszimmers."/>
			<item name="light_candle" text="Zünden Sie die Kerze in der Halle an."/>
			<item name="frog" text="Sammeln Sie die fünf Stücke des Jadefroschs."/>
			<item name="search_hall" text="Suchen Sie die Dinge, die in der Halle versteckt sind."/>
			<item name="open_cabinet" text="Öffnen Sie den Schrank in der Bibliothek."/>
			<item name="garden" text="Sehen Sie nach, was im Garten wartet."/>
			<item name="cellar" text="Steigen Sie in den Keller hinab: Die Karte zeigt den Weg."/>
			<item name="cellar_well" text="Fischen Sie etwas aus dem Brunnen."/>
			<item name="cellar_chest" text="Öffnen Sie die Truhe."/>
			<item name="cellar_gate" text="Finden Sie den Weg durch die Hecke."/>
			<item name="cellar_pond" text="Treiben Sie die Frösche des Teichs zusammen."/>
			<item name="cellar_mirror" text="Setzen Sie den Spiegel wieder zusammen."/>
			<item name="cellar_box" text="Setzen Sie das Bild in der Kiste zusammen."/>
			<item name="tower" text="Steigen Sie hinauf in den Turm: Die Karte zeigt den Weg."/>
			<item name="tower_stars" text="Betrachten Sie die Sterne durch das Fernrohr."/>
			<item name="tower_dragon" text="Bringen Sie die Linien des Drachen zum Leuchten."/>
			<item name="tower_door" text="Öffnen Sie die Steintür."/>
			<item name="tower_safe" text="Öffnen Sie den Tresor hinter der Steintür."/>
			<item name="tower_panel" text="Öffnen Sie die Platte unter den Brettern."/>
			<item name="tower_alembic" text="Finden Sie alle Elemente im Destillierkolben."/>
			<item name="tower_easel" text="Malen Sie das Bild auf der Staffelei."/>
			<item name="tower_painting" text="Sehen Sie sich das Gemälde genauer an."/>
			<item name="tower_search" text="Finden Sie die drei Dinge des Gemäldes im Zimmer."/>
			<item name="tower_spyglass" text="Betrachten Sie den Garten durch das Guckglas."/>
		</section>
	</chapter>
	<!-- The start text of each minigame: chapter = its name, "mg_start\about";
	     the basket appends the balls still to score. -->
	<chapter name="mg_alchemy">
		<section name="mg_start">
			<item name="about" text="Brauen Sie den Trank: Werfen Sie die Zutat, nach der die offene Seite verlangt, in den Kessel."/>
		</section>
	</chapter>
	<chapter name="mg_basket">
		<section name="mg_start">
			<item name="about" text="Werfen Sie den Ball in den Korb. Noch zu treffen: "/>
		</section>
	</chapter>
	<chapter name="mg_picture">
		<section name="mg_start">
			<item name="about" text="Malen Sie das Bild: Wählen Sie einen Farbtopf und klicken Sie dann die Teile des Bildes an, die seine Farbe bekommen."/>
		</section>
	</chapter>
	<chapter name="mg_safe">
		<section name="mg_start">
			<item name="about" text="Öffnen Sie den Tresor: Drehen Sie am Rad und horchen Sie. Halten Sie es dort, wo die Kurve rot ausschlägt, eine Sekunde lang, dreimal."/>
		</section>
	</chapter>
	<chapter name="mg_stone">
		<section name="mg_start">
			<item name="about" text="Klicken Sie den leuchtenden Stein an und führen Sie sein Licht den Pfad entlang zum Ziel, ohne ihn zu verlassen oder Ihre Spur zu kreuzen."/>
		</section>
	</chapter>
	<chapter name="mg_fish">
		<section name="mg_start">
			<item name="about" text="Holen Sie den Ring vom Fisch: Lassen Sie den Haken unter ihn sinken und ziehen Sie ihn dann durch den Ring nach oben."/>
		</section>
	</chapter>
	<chapter name="mg_frogs">
		<section name="mg_start">
			<item name="about" text="Treiben Sie die Frösche: Sie springen vor der Maus davon. Bringen Sie jeden auf ein Seerosenblatt seiner Farbe."/>
		</section>
	</chapter>
	<chapter name="mg_labirint">
		<section name="mg_start">
			<item name="about" text="Führen Sie Lily durch das Heckenlabyrinth zum Brunnen: Sie geht auf die Maus zu."/>
		</section>
	</chapter>
	<chapter name="mg_puzzle">
		<section name="mg_start">
			<item name="about" text="Setzen Sie das Fresko zusammen: Klicken Sie ein Teil an, um es aufzunehmen, und noch einmal, um es an seinen Platz zu legen."/>
		</section>
	</chapter>
	<chapter name="mg_mirror">
		<section name="mg_start">
			<item name="about" text="Setzen Sie den Spiegel zusammen: Klicken Sie eine Scherbe an, um sie aufzunehmen, und noch einmal, um sie an ihren Platz zu legen."/>
		</section>
	</chapter>
	<chapter name="mg_triangles">
		<section name="mg_start">
			<item name="about" text="Setzen Sie das Bild zusammen: Ein Klick auf ein mittleres Teil dreht sein Dreieck, einer auf ein Eckteil dreht es allein."/>
		</section>
	</chapter>
	<chapter name="mg_stars">
		<section name="mg_start">
			<item name="about" text="Bewegen Sie den Zeiger über den Nachthimmel, bis sich die Sterne zu ihrem Bild fügen. Drei Bilder sind dort verborgen."/>
			<item name="done" text="Gefundene Sternbilder: "/>
		</section>
	</chapter>
	<chapter name="mg_dragon">
		<section name="mg_start">
			<item name="about" text="Geben Sie jeder Linie des Drachen ihre Farbe zurück: Klicken Sie nacheinander zwei Quellsteine an, um ihre Linien zu tauschen."/>
		</section>
	</chapter>
	<chapter name="mg_cracknet">
		<section name="mg_start">
			<item name="about" text="Öffnen Sie die Schlösser: Drehen Sie die Leitungszeichen, bis jedes Schloss am Rand mit der Mitte verbunden ist."/>
			<item name="done" text="Geöffnete Schlösser: "/>
		</section>
	</chapter>
	<chapter name="mg_elements">
		<section name="mg_start">
			<item name="about" text="Verbinden Sie die Elemente: Klicken Sie zwei im Ring an, um sie in der Mitte zu vereinen, und finden Sie alle achtzehn."/>
		</section>
		<!-- The hints name the elements as their pictures do, in English. -->
		<section name="mg_elements">
			<item name="_3_13" text="Verbinden Sie Feuer (Fire) mit Wasser (Water)."/>
			<item name="_13_5" text="Verbinden Sie Wasser (Water) mit Luft (Air)."/>
			<item name="_13_6" text="Verbinden Sie Wasser (Water) mit Erde (Earth)."/>
			<item name="_3_12" text="Verbinden Sie Feuer (Fire) mit Dampf (Steam)."/>
			<item name="_5_12" text="Verbinden Sie Luft (Air) mit Dampf (Steam)."/>
			<item name="_11_12" text="Verbinden Sie Stein (Stone) mit Dampf (Steam)."/>
			<item name="_0_9" text="Verbinden Sie Regen (Rain) mit Schlamm (Mud)."/>
			<item name="_9_11" text="Verbinden Sie Schlamm (Mud) mit Stein (Stone)."/>
			<item name="_2_7" text="Verbinden Sie Sturm (Storm) mit Lehm (Clay)."/>
			<item name="_1_15" text="Verbinden Sie Leben (Life) mit Quelle (Spring)."/>
			<item name="_4_9" text="Verbinden Sie Nebel (Mist) mit Schlamm (Mud)."/>
			<item name="_10_17" text="Verbinden Sie Baum (Tree) mit Ziegel (Brick)."/>
			<item name="_10_8" text="Verbinden Sie Baum (Tree) mit Sumpf (Swamp)."/>
		</section>
	</chapter>
	<chapter name="mg_search">
		<section name="mg_start">
			<item name="about" text="Ziehen Sie den Garten hinter den Ring und klicken Sie die dreizehn versteckten Figuren darin an."/>
			<item name="more0" text="Noch zu findende Figuren: 0"/>
			<item name="more1" text="Noch zu findende Figuren: 1"/>
			<item name="more2" text="Noch zu findende Figuren: 2"/>
			<item name="more3" text="Noch zu findende Figuren: 3"/>
			<item name="more4" text="Noch zu findende Figuren: 4"/>
			<item name="more5" text="Noch zu findende Figuren: 5"/>
			<item name="more6" text="Noch zu findende Figuren: 6"/>
			<item name="more7" text="Noch zu findende Figuren: 7"/>
			<item name="more8" text="Noch zu findende Figuren: 8"/>
			<item name="more9" text="Noch zu findende Figuren: 9"/>
			<item name="more10" text="Noch zu findende Figuren: 10"/>
			<item name="more11" text="Noch zu findende Figuren: 11"/>
			<item name="more12" text="Noch zu findende Figuren: 12"/>
		</section>
	</chapter>
	<!-- The demo story: tooltips of its locations and the movie's lines. -->
	<chapter name="library">
		<section name="tooltip">
			<item name="wrong_item" text="Das passt hier nicht."/>
			<item name="locked" text="Der Schrank ist verschlossen. Ein Messingschlüssel würde passen."/>
		</section>
	</chapter>
	<chapter name="cellar">
		<section name="tooltip">
			<item name="wrong_item" text="Das passt hier nicht."/>
			<item name="arrival" text="Der Keller. In jedem der alten Dinge wartet etwas."/>
			<item name="chest_locked" text="Das Schloss der Truhe hat die Form eines Rings."/>
			<item name="mirror_cracked" text="Ein Stück des Spiegels fehlt."/>
		</section>
	</chapter>
	<chapter name="tower">
		<section name="tooltip">
			<item name="wrong_item" text="Das passt hier nicht."/>
			<item name="arrival" text="Das Arbeitszimmer des alten Herrn unter dem Dach. Das Fernrohr zeigt zum Himmel."/>
			<item name="door_shut" text="Eine runde Mulde in der Tür wartet auf einen Stein."/>
			<item name="panel_locked" text="Die Platte hat an der Seite ein Schlüsselloch."/>
			<item name="easel_blank" text="Die Leinwand ist nummeriert, aber es gibt keine Farbe."/>
			<item name="planks" text="Lose Bretter: Ziehen Sie sie beiseite."/>
			<item name="bell" text="Mr Hollis ruft die Treppe herauf: Das Zimmer verbirgt noch etwas."/>
			<item name="door_gem" text="Die Mulde in der Tür hat die Form des Drachenauges."/>
			<item name="moon_faint" text="Wolken verdecken den Mond. Das Fernrohr findet vielleicht die Sterne."/>
			<item name="moon_bright" text="Der Mond scheint durch das Fenster."/>
		</section>
	</chapter>
	<chapter name="tower_painting">
		<section name="mg_start">
			<item name="about" text="Unten am Bild sind drei kleine Dinge gemalt: Klicken Sie jedes an."/>
		</section>
		<section name="panel">
			<item name="candle" text="Eine Kerze: Sie steht auf dem Fensterbrett."/>
			<item name="book" text="Ein rotes Buch: Es liegt am Boden bei der Steintür."/>
			<item name="clock" text="Eine Uhr: Sie hängt an der Wand neben dem Fenster."/>
		</section>
	</chapter>
	<chapter name="movies">
		<section name="letter">
			<item name="line1" text="Mein lieber Erbe, der Jadefrosch zerbrach in der Nacht, in der ich ging."/>
			<item name="line2" text="Machen Sie ihn ganz, und das Haus gehört Ihnen."/>
		</section>
	</chapter>
</resource>
