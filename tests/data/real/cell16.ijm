// Makes cell16.tif: a 16-bit crop of cell.png with values beyond the
// multiples of 257, as a 16-bit camera gives them. Run from this folder:
// xvfb-run -a java -jar /usr/share/java/ij.jar -batch cell16.ijm "$PWD"
folder = getArgument();
open(folder + "/cell.png");
makeRectangle(160, 230, 240, 200);
run("Crop");
run("16-bit");
run("Multiply...", "value=257");
run("Gaussian Blur...", "sigma=1.5");
run("Add...", "value=1000");
saveAs("Tiff", folder + "/cell16.tif");
close();
