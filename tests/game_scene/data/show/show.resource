<?xml version="1.0" encoding="UTF-8"?>
<resource name="show" type="resource_scene">
	<geometry name="red" local="1 0 0 0 1 0 0 0 1 20 40 0" model="quads.red"/>
	<geometry name="green" local="1 0 0 0 1 0 0 0 1 80 40 5" model="quads.green"/>
	<geometry name="blue" local="1 0 0 0 1 0 0 0 1 160 40 10" model="quads.blue" sort="1"/>
</resource>
