<?xml version="1.0" encoding="UTF-8"?>
<resource name="menu" type="resource_scene">
	<object name="panel" marker="*" local="1.000000 0.000000 0.000000 0.000000 2.000000 0.000000 0.000000 0.000000 1.000000 100.000000 50.000000 10.000000" color="1.000000 0.500000 1.000000 1.000000" sort="3">
		<animation name="appear" speed="2.5" loop="true"/>
		<animation name="idle" loop="false"/>
		<object name="button" marker="ok" enabled="false" collision="panel_model.button_box" caption="Play"/>
		<object name="hidden" visible="false" caption="Play">
			<object name="leaf" model="panel_model"/>
		</object>
	</object>
	<object name="second" motion="moves.slide"/>
</resource>